#pragma once
// Reading the update server's answer and the local version file: the answer
// code, the installers' names and size, and the list of files an update
// replaces. Total: any text gives a result and nothing else.

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace tallyfox {

struct TInquiryAnswer {
  int Result = 0;
  QByteArray UpdFileName;
  QByteArray MajorUpdFileName;
  int UpdFileSize = -1;
};

// Result codes of the inquiry.
inline constexpr int kFilesCurrent = 30;
inline constexpr int kAnswerNotAccepted = 31;
inline constexpr int kLocalFileMissing = 20;
inline constexpr int kLocalCodeUnexpected = 21;
inline constexpr int kCodeNotANumber = 22;

// The server's reply: "Fail" gives its Code (22 when no number) and no
// files; otherwise Result (22 when no number, 31 when not an accepted code),
// with the file names and size. A file name that is not a plain name (empty
// is allowed) makes the answer not accepted (31) and names no files.
TInquiryAnswer ReadServerAnswer(const QByteArray& reply);

// The local version file's code: 0 and 10 as they are, another number 21,
// no number 22.
int ReadLocalAnswer(const QByteArray& text);

struct TAnswerFile {
  QByteArray Name;
  QByteArray Path;
  int UseRevision = 0;
  std::uint32_t Version = 0;  // packed
};

// The File elements of the answer's Files element, in order.
std::vector<TAnswerFile> ReadAnswerFiles(const QByteArray& answer);

// True for a name that can only mean a file in the folder it is put in: not
// ".", "..", and without "/", "\" or control characters. Empty is false.
bool IsPlainFileName(const QByteArray& name);

}  // namespace tallyfox
