#pragma once
// The transport and count-in: the play button's pressed look, the count-in and the play-from marker.
struct TransportState {
    bool playButtonOn = false;      // the play button's pressed look
    bool countInRunning = false;    // a count-in is sounding
    bool countInCancelled = false;  // a cancel request for the running count-in, consumed by its waits
    int countInDepth = 0;           // the running count-in's nesting; its cancel request ends at 0
    int playMarkerPosition = -1;    // play-from marker under the mouse, 48ths of a bar from the page start
    int countInMarkerPosition = -1; // the marker held (flashing) while a click-to-play count-in runs
};
