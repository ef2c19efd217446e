// The probe pixels that the SWF fixtures' README lists per file and frame.
#pragma once

#include <fstream>
#include <regex>
#include <string>
#include <vector>

struct Probe {
    int x, y;
    int rgba[4];
    int tolerance;
    std::string marks, line;
};

struct FrameProbes {
    std::string file;
    int frame;
    std::vector<Probe> probes;
};

// The probe lists of the fixtures' README: "### file", "- Frame N: ...", then
// "    - (x,y) = (r,g,b,a) ±n [marks] what".
inline std::vector<FrameProbes> ReadProbes() {
    std::ifstream in(std::string(KESTRO_TEST_DATA) + "/swf/README.md");
    std::vector<FrameProbes> out;
    std::string line, file;
    std::regex section(R"(^### (\S+\.swf))");
    std::regex frame(R"(^- Frame (\d+):)");
    std::regex probe(
        R"(^    - \((\d+),(\d+)\) = \((\d+),(\d+),(\d+),(\d+)\)(?: ±(\d+))?((?: \[[a-z]\])*))");
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_search(line, m, section)) {
            file = m[1];
        } else if (std::regex_search(line, m, frame)) {
            out.push_back({file, std::stoi(m[1]), {}});
        } else if (std::regex_search(line, m, probe) && !out.empty()) {
            Probe p{std::stoi(m[1]),
                    std::stoi(m[2]),
                    {std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6])},
                    m[7].matched ? std::stoi(m[7]) : 0,
                    m[8],
                    line};
            out.back().probes.push_back(p);
        }
    }
    return out;
}
