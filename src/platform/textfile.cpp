#include "platform/textfile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/vb.h"

namespace fs = std::filesystem;

namespace plat {
namespace {
std::string& appFolder() {
    static std::string f;
    return f;
}
std::string exeFolder() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec).string();
    return p.parent_path().string();
}
}  // namespace

std::string appPath() {
    if (appFolder().empty()) appFolder() = exeFolder();
    return appFolder();
}

void setAppPath(const std::string& folder) { appFolder() = folder; }

std::string joinPath(const std::string& folder, const std::string& relative) {
    std::string r = relative;
    for (char& c : r)
        if (c == '\\') c = '/';
    if (folder.empty()) return r;
    if (!r.empty() && r[0] == '/') return r;
    return folder.back() == '/' ? folder + r : folder + "/" + r;
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string findAppFile(const std::string& relative) {
    const std::string exact = joinPath(appPath(), relative);
    if (fileExists(exact)) return exact;
    fs::path at(appPath());
    std::string rel = relative;
    for (char& c : rel)
        if (c == '\\') c = '/';
    size_t start = 0;
    while (start <= rel.size()) {
        const size_t end = rel.find('/', start);
        const std::string part = rel.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::error_code ec;
        fs::path next = at / part;
        if (!fs::exists(next, ec)) {
            for (const auto& e : fs::directory_iterator(at, ec)) {
                if (LCase(e.path().filename().string()) == LCase(part)) {
                    next = e.path();
                    break;
                }
            }
        }
        at = next;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return at.string();
}

std::string readBytes(const std::string& path) {
    std::error_code ec;
    const fs::path p(path);
    if (!fs::exists(p, ec)) {
        if (p.has_parent_path() && !fs::exists(p.parent_path(), ec)) raiseError(errPathNotFound);
        raiseError(errFileNotFound);
    }
    if (fs::is_directory(p, ec)) raiseError(errPathFileAccess);
    std::ifstream in(path, std::ios::binary);
    if (!in) raiseError(errPathFileAccess);
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) raiseError(errPathFileAccess);
    return ss.str();
}

std::vector<std::string> readLines(const std::string& path) {
    const std::string text = fromGbk(readBytes(path));
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    const fs::path p(path);
    std::error_code ec;
    if (p.has_parent_path() && !fs::is_directory(p.parent_path(), ec)) raiseError(errPathNotFound);
    const std::string tmp = path + ".tmp" + std::to_string(::getpid());
    {
        std::FILE* f = std::fopen(tmp.c_str(), "wb");
        if (!f) raiseError(errPathFileAccess);
        const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0 &&
                        ::fsync(fileno(f)) == 0;
        const bool closed = std::fclose(f) == 0;
        if (!ok || !closed) {
            fs::remove(tmp, ec);
            raiseError(errPathFileAccess);
        }
    }
    fs::rename(tmp, p, ec);
    if (ec) {
        fs::remove(tmp, ec);
        raiseError(errPathFileAccess);
    }
}

void removeStaleTemporaries(const std::string& path) {
    const fs::path p(path);
    const std::string prefix = p.filename().string() + ".tmp";
    std::error_code ec;
    fs::directory_iterator it(p.has_parent_path() ? p.parent_path() : fs::path("."), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.size() > prefix.size() + 9 ||
            name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size());
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        const long pid = std::stol(digits);
        const bool ended = pid <= 0 || pid == ::getpid() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
        std::error_code rm;
        if (ended && it->is_regular_file(rm)) fs::remove(it->path(), rm);
    }
}

FolderLock::FolderLock(const std::string& folder, int waitMs) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (!(held_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

FolderLock::~FolderLock() {
    if (fd_ < 0) return;
    if (held_) ::flock(fd_, LOCK_UN);
    ::close(fd_);
}

void writeLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) {
        text += l;
        text += "\r\n";
    }
    writeBytes(path, toGbk(text));
}

}  // namespace plat
