// The example host's page of frames that others drive: a frame flow scrolled by a scripted
// drag, and a SWF timeline frame whose named sprite moves a child frame.
#pragma once

#include <string>

// Writes kestro_flow_timeline_<tick>.png under outDir; false when the movie is missing or a
// file cannot be written. Uses surface slot 4.
bool KestroRunFlowAndTimeline(const std::string& outDir, const std::string& movieDir);
