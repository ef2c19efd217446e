// Files that a read of a chosen file must refuse, for the tests of every command and loader that
// reads one: paths that name no regular file (a device that never ends, a named pipe that nobody
// writes to, a folder), and files that read but hold nothing whole. A read that waits on one of
// them would hang the test run; a watchdog ends the program instead, naming what did not return.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace special {

// A temporary folder for the files of a test, removed with the object.
class Files {
public:
    Files() {
        std::string pattern = std::filesystem::temp_directory_path() / "kestro_special_XXXXXX";
        if (::mkdtemp(pattern.data())) dir = pattern;
    }
    ~Files() {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    bool Ready() const { return !dir.empty(); }
    std::string At(const std::string& name) const { return dir + "/" + name; }
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(At(name), std::ios::binary) << bytes;
        return At(name);
    }

    struct Path {
        const char* what;
        std::string path;
    };
    // What a read must refuse at once: /dev/zero (through a link named "zero<extension>" when an
    // extension is given, for a reader that goes by it), a named pipe whose other end is never
    // opened, and a folder.
    std::vector<Path> NotRegular(const std::string& extension = "") const {
        std::string zero = "/dev/zero";
        if (!extension.empty()) {
            zero = At("zero" + extension);
            std::error_code ignored;
            std::filesystem::create_symlink("/dev/zero", zero, ignored);
        }
        ::mkfifo(At("pipe" + extension).c_str(), 0600);
        std::filesystem::create_directories(At("folder" + extension));
        return {{"/dev/zero", zero},
                {"a named pipe", At("pipe" + extension)},
                {"a folder", At("folder" + extension)}};
    }
    // Files that read but hold nothing whole: an empty one, the whole bytes cut in half, and
    // 2 KB of random bytes.
    std::vector<Path> Broken(const std::string& extension, const std::string& whole) const {
        std::mt19937 random(51);
        std::string noise(2048, '\0');
        for (char& c : noise) c = static_cast<char>(random() & 0xFF);
        return {{"an empty file", Write("empty" + extension, "")},
                {"a file cut in half", Write("cut" + extension, whole.substr(0, whole.size() / 2))},
                {"2 KB of random bytes", Write("random" + extension, noise)}};
    }

private:
    std::string dir;
};

// While it lives, a call that does not return within the limit ends the program with the name
// of what hung: a read that waits for ever shows as a failed run, never as a hung one.
class Watchdog {
public:
    explicit Watchdog(std::string what, std::chrono::seconds limit = std::chrono::seconds(20))
        : name(std::move(what)), thread([this, limit] {
              std::unique_lock<std::mutex> lock(mutex);
              if (wake.wait_for(lock, limit, [this] { return done; })) return;
              std::fprintf(stderr, "%s did not return within %lld s\n", name.c_str(),
                           static_cast<long long>(limit.count()));
              std::_Exit(1);
          }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        wake.notify_one();
        thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::string name;
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    std::thread thread;
};

} // namespace special
