// The registry store reader takes any bytes: it reads a store or refuses the
// file, and a store it reads writes back to a file that reads the same.
#include "platform/registry/key_tree.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tallyfox::registry;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::optional<KeyNode> root = ReadStoreFile(bytes);
  if (!root) return 0;
  const QByteArray written = WriteStoreFile(*root);
  const std::optional<KeyNode> reread = ReadStoreFile(written);
  if (!reread || WriteStoreFile(*reread) != written) std::abort();
  for (const KeyNode& key : root->subkeys) {
    if (reread->Find({key.name}) == nullptr) std::abort();
  }
  return 0;
}
