// Paths that name no regular file, for the tests of reads of a chosen file: a device that never
// ends, a named pipe that nobody writes to, a folder. A read that waits on one of them would
// hang the test run; a watchdog ends the program instead, naming what did not return.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace special {

// A temporary folder holding a named pipe whose other end is never opened, and the files a test
// writes there; removed with the object.
class Files {
public:
    Files() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestro_special_XXXXXX");
        if (::mkdtemp(pattern.data())) dir = pattern;
        if (!dir.empty()) made = ::mkfifo(Pipe().c_str(), 0600) == 0;
    }
    ~Files() {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    bool Ready() const { return made; }
    std::string Pipe() const { return dir + "/pipe"; }
    std::string Folder() const { return dir + "/folder"; }
    std::string At(const std::string& name) const { return dir + "/" + name; }
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(At(name), std::ios::binary) << bytes;
        return At(name);
    }

    struct Path {
        const char* what;
        std::string path;
    };
    // What a read of a chosen file must refuse at once.
    std::vector<Path> NotRegular() const {
        std::filesystem::create_directories(Folder());
        return {{"/dev/zero", "/dev/zero"}, {"a named pipe", Pipe()}, {"a folder", Folder()}};
    }

private:
    std::string dir;
    bool made = false;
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
