// Inside the platform layer: the rewrite in place of another account's shared file through its journal
// (journal.cpp), and what the checked writer (textfile.cpp) lends it. Not for use outside these two files.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/textfile.h"

namespace plat::writing {

// What the writer lends the journal.

// The mark the names of the program's own files beside a file carry (".<file>.kestrune-...").
inline constexpr const char* kTemporaryMark = ".kestrune-";
// The hash that stands for a file's name where the file system refuses a name made of it as too long.
std::string nameHash(const std::string& file);
// A step of a write a test can make fail (see WriteStep): 0, or -1 with errno the error.
int stepFailure(WriteStep step);
int stepClose(int fd);
[[noreturn]] void failWith(const std::string& path, int e);
// Writes all n bytes through fd, checked, counting them in written; raises naming path.
void writeAll(int fd, const char* data, std::size_t n, std::size_t& written, const std::string& path);
// The mode a new file standing for another one (of group `group`, mode `mode`) may have, given that group
// where it can.
mode_t keepGroup(int fd, gid_t group, mode_t mode);
// Another account's file that some account the folder (open at dir) lets make files there may not read and
// write: never rewritten, in place or otherwise.
bool narrowerThanShare(const struct stat& file, int dir);

// The journal's part.

// The largest text, old or new, a rewrite in place writes through its journal; no journal is longer than
// its head and two such texts. Far beyond any settings or sets file a run writes (the five sets of every
// component of every family, typed values of hundreds of characters each), small enough that a file left
// at a journal's name costs a start nothing it would notice.
inline constexpr std::size_t kLargestRewrite = std::size_t{16} << 20;

// The names of the journals of file (all accounts') in the folder open at dir; only a folder where only a
// file's owner may remove or replace a file has any.
std::vector<std::string> journalsOf(int dir, const std::string& file);
// Finishes a rewrite in place of file that was stopped part way, from its journal, and ends the journals of
// ended writes.
void settleJournals(int dir, const std::string& file, const std::vector<std::string>& names);
// The whole new text of a stopped rewrite in place of the file open at fd (st, its bytes read), from its
// journal; nothing where none is to be finished.
std::optional<std::string> finishedText(int dir, const std::vector<std::string>& names, int fd, const struct stat& st,
                                        const std::string& bytes);
// Rewrites another account's file (judged as it was found) in place, through its journal.
void rewriteInPlace(int dir, const std::string& file, const std::string& target, const struct stat& judged,
                    const std::function<void(const FilePut&)>& fill);

}  // namespace plat::writing
