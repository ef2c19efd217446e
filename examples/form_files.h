// The example host's runtime form, written to a .kz file and a zip archive and loaded from both.
#pragma once

#include <string>

// Writes kestro_form.kz, kestro_form.zip and kestro_form.png under outDir; false when any step
// failed. Uses surface slot 2.
bool KestroRunFormFiles(const std::string& outDir);
