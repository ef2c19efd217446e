// The example host's SWF pages: every test movie played as a SWF graphics item at scale 1 on a
// surface of its stage size, each frame written as a PNG file.
#pragma once

#include <string>

// Plays every movie of movieDir that the list names and writes swf_<movie>_<frame>.png under
// outDir; false when a movie is missing or a file cannot be written. Uses surface slot 3.
bool KestroRunSwfMovies(const std::string& outDir, const std::string& movieDir);
