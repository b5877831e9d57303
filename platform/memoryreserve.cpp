#include "platform/memoryreserve.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>

namespace {

// The memory is taken in pieces small enough to come from the allocator's heap: given back, they serve
// any allocation again, and the room they measure includes what the allocator already holds free (an
// undo step given up frees memory inside the heap, which the system never sees).
constexpr std::size_t kPieceBytes = 64 << 10;

std::mutex guard; // the handler may run on any thread
std::unique_ptr<void*[]> block;
std::size_t blockPieces = 0;
std::unique_ptr<void*[]> probe;
std::size_t probePieces = 0;
bool held = false;
std::atomic<int> shortageCount{0};
std::function<bool()> roomCheck;

void giveBack(void** pieces, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) std::free(pieces[i]);
}

// Plain malloc, never operator new: the handler below must not be reached from here.
bool take(void** pieces, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        pieces[i] = std::malloc(kPieceBytes);
        if (pieces[i] == nullptr) {
            giveBack(pieces, i);
            return false;
        }
    }
    return true;
}

// The new handler: the first failed allocation gets the block and is tried again; without the block
// the allocation fails.
void giveBlock() {
    std::lock_guard<std::mutex> lock(guard);
    if (!held) throw std::bad_alloc();
    giveBack(block.get(), blockPieces);
    held = false;
    shortageCount.fetch_add(1);
}

} // namespace

bool MemoryReserve::setAside(std::size_t reserveBytes, std::size_t roomBytes) {
    release();
    std::lock_guard<std::mutex> lock(guard);
    blockPieces = (reserveBytes + kPieceBytes - 1) / kPieceBytes;
    probePieces = (roomBytes + kPieceBytes - 1) / kPieceBytes;
    block.reset(new void*[blockPieces]);
    probe.reset(new void*[probePieces]);
    std::set_new_handler(giveBlock);
    held = take(block.get(), blockPieces);
    if (!held) shortageCount.fetch_add(1);
    return held;
}

bool MemoryReserve::haveRoom() {
    if (roomCheck) return roomCheck();
    std::lock_guard<std::mutex> lock(guard);
    if (blockPieces == 0) return true;
    if (!held && !(held = take(block.get(), blockPieces))) return false;
    if (!take(probe.get(), probePieces)) return false;
    giveBack(probe.get(), probePieces);
    return true;
}

int MemoryReserve::shortages() {
    return shortageCount.load();
}

void MemoryReserve::release() {
    std::lock_guard<std::mutex> lock(guard);
    if (blockPieces == 0) return;
    std::set_new_handler(nullptr);
    if (held) giveBack(block.get(), blockPieces);
    held = false;
    block.reset();
    probe.reset();
    blockPieces = probePieces = 0;
}

std::function<bool()> MemoryReserve::setRoomCheck(std::function<bool()> check) {
    std::function<bool()> previous = std::move(roomCheck);
    roomCheck = std::move(check);
    return previous;
}
