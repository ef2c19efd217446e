// The chosen files that a command reading one must refuse at once, each with the message that
// names it: paths that name no regular file, and files of the command's kind that hold nothing
// whole.
#pragma once

#include <string>
#include <vector>

#include "../special_files.h"

struct RefusedFile {
    std::string what, path, message;
};

// For a command whose files end in extension; whole holds the bytes of a file it takes.
inline std::vector<RefusedFile>
RefusedFiles(const special::Files& files, const std::string& extension, const std::string& whole) {
    std::vector<RefusedFile> list;
    for (const special::Files::Path& p : files.NotRegular())
        list.push_back({p.what, p.path, "无法读取文件 " + p.path + ": 不是普通文件"});
    for (const special::Files::Path& p : files.Broken(extension, whole))
        list.push_back({p.what, p.path, "无法读取文件 " + p.path + ": 文件已损坏或格式不对"});
    return list;
}
