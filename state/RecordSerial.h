#pragma once

#include <cstdint>

// Numbers that tell the records of a run apart: every new record takes the next one, a copy keeps
// its original's, and none is saved. A screen keeps the number of the record it shows and finds the
// record again after the list around it has been changed, so that it never holds a pointer into a
// list that may move its elements. Main thread only; 0 is never given out.
inline uint64_t NextRecordSerial() {
    static uint64_t last = 0;
    return ++last;
}
