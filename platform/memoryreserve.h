#pragma once
// Memory kept for the work that must still succeed once memory runs out: saving the session, telling
// the user, closing the program.
//
// A block is set aside at start and given back to the first allocation that fails (through the new
// handler), so that this allocation, and what follows it, still succeeds. The program then makes room
// again, giving up undo steps first, until the block can be taken back. Besides the block, the room
// that the window system's own drawing needs (it does not allocate through operator new, so the block
// cannot help it) is kept free: the program never fills memory up to the last byte.
//
// Without a call to setAside (the tests) nothing is kept and there is always room.
#include <cstddef>
#include <functional>

class MemoryReserve {
  public:
    // Sets reserveBytes aside and installs the new handler that gives them back; roomBytes more are
    // to stay free besides them. False when the block could not be had (it is taken when there is room).
    static bool setAside(std::size_t reserveBytes, std::size_t roomBytes);
    // Whether the block is held (it is taken back first when it was given away) and roomBytes more
    // could be had now. GUI thread.
    static bool haveRoom();
    // How many times memory ran out: the block went to a failed allocation, or could not be had at start.
    static int shortages();
    // Gives the block back and removes the handler.
    static void release();
    // Tests decide what haveRoom answers (empty: the real check). Returns the previous check.
    static std::function<bool()> setRoomCheck(std::function<bool()> check);
};
