/*
 * Plays system sounds and files through libcanberra, mapping system aliases case-insensitively to
 * freedesktop sound-theme events. One context is created lazily on first use and kept until
 * destruction; when creating it fails, or the alias or file is unusable, the call returns without
 * sound.
 */
#include "platform/sound/canberra_player.h"

#include "platform/base/whole_file.h"

#include <canberra.h>

#include <array>
#include <cstdint>
#include <utility>

namespace tallyfox::sound {
namespace {

// 64 << 20 is 64 MiB, the largest sound file played.
constexpr std::int64_t kMaxSoundFileBytes = std::int64_t{64} << 20;

// System aliases and the freedesktop sound-theme events that stand for them.
constexpr std::array<std::pair<const char*, const char*>, 8> kThemeEvents{{
    {"SystemAsterisk", "dialog-information"},
    {"SystemQuestion", "dialog-question"},
    {"SystemHand", "dialog-error"},
    {"SystemExit", "service-logout"},
    {"SystemStart", "service-login"},
    {"SystemExclamation", "dialog-warning"},
    {"SystemError", "dialog-error"},
    {".Default", "bell"},
}};

}  // namespace

CanberraPlayer::~CanberraPlayer() {
  if (context_ != nullptr) ca_context_destroy(context_);
}

// A linear search needing an exact match apart from case, so "SystemAsterisk " with a trailing
// blank finds nothing.
QString CanberraPlayer::ThemeEvent(const QString& alias) {
  for (const auto& [name, event] : kThemeEvents) {
    if (alias.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return QString::fromLatin1(event);
  }
  return {};
}

// triedContext_ makes creation happen at most once; a failure leaves context_ null, and later
// calls return null without retrying.
ca_context* CanberraPlayer::Context() {
  if (!triedContext_) {
    triedContext_ = true;
    if (ca_context_create(&context_) != CA_SUCCESS) context_ = nullptr;
  }
  return context_;
}

void CanberraPlayer::PlayAlias(const QString& alias) {
  const QString event = ThemeEvent(alias);
  ca_context* context = event.isEmpty() ? nullptr : Context();
  if (context == nullptr) return;
  // The UTF-8 temporary lives until the end of the full expression, so its pointer stays valid for
  // the call; the final nullptr ends the property list.
  ca_context_play(context, 0, CA_PROP_EVENT_ID, event.toUtf8().constData(), nullptr);
}

void CanberraPlayer::PlayFile(const QString& path) {
  // A device or a FIFO would never end; a huge file is no sound.
  if (CheckWholeFile(path, kMaxSoundFileBytes) != WholeFile::Status::Ok) return;
  ca_context* context = Context();
  if (context == nullptr) return;
  ca_context_play(context, 0, CA_PROP_MEDIA_FILENAME, path.toUtf8().constData(), nullptr);
}

}  // namespace tallyfox::sound
