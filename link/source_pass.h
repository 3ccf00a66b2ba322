#pragma once

// What one pass over a source of records met: a live receiver's byte source, or a replayed log.

namespace zt {

enum class SourcePass {
    quiet,  // everything waiting was taken in: the next pass may wait for input
    more,   // more waits than one pass takes: the next pass should come at once
    ended,  // the source has nothing more (the end of a log file)
    failed, // the source cannot be read
};

} // namespace zt
