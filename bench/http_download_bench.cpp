// What a download of a 32 MiB installer over loopback costs: the bare HTTP
// client (a 1 Gbit/s line moves 125 MB/s), the client with the web update's
// progress window offscreen (a 100 Mbit/s line moves 12.5 MB/s), checking
// the installer against its signed manifest (read from a descriptor in
// blocks, never whole: the rate is the SHA-256's), and reading the built
// control's version record (inside a 60 Hz frame). Rates are wall-clock: the
// server thread works while the client waits.
#include "control/update/installer_signature.h"
#include "control/update/update_progress.h"
#include "foundation/net/jeb_http.h"
#include "foundation/version/get_ver.h"
#include "platform/net/testing/loopback_server.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

namespace {

using tallyfox::TJebHTTPGet;
using tallyfox::net::testing::LoopbackServer;

// The installer body is that many 'x' bytes, served by the loopback server and written to disk for
// verification; each benchmark reports its rate as this size times the iterations.
constexpr qsizetype kInstallerSize = 32 * 1024 * 1024;

// One application per process, built on the first call and returned on later ones; the platform
// variable must be set before that first construction, since Qt picks its platform plugin then.
QApplication& OffscreenApplication() {
  static int argc = 1;
  static char name[] = "bench_http_download";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication application(argc, argv);
  return application;
}

// The members are constructed before the constructor body runs, so the server's address already
// exists when the client is pointed at it.
struct Download {
  Download() {
    tallyfox::net::testing::ClearProxyVariables();
    server.Reply("GET", "/updates/setup.run", {200, QByteArray(kInstallerSize, 'x')});
    http.Server = server.Address();
  }
  // Downloads the installer once per iteration.
  void Run(benchmark::State& state) {
    for (auto _ : state) {
      // Every iteration writes over the same setup.run in the temporary folder, and any nonzero
      // return from GetInetFile marks the run as failed.
      if (http.GetInetFile("updates/setup.run", dir.filePath("setup.run")) != 0) state.SkipWithError("download failed");
    }
    state.SetBytesProcessed(state.iterations() * kInstallerSize);
  }

  LoopbackServer server;
  TJebHTTPGet http;
  QTemporaryDir dir;
};

void BM_HttpDownloadBare(benchmark::State& state) {
  Download download;
  download.Run(state);
}
BENCHMARK(BM_HttpDownloadBare)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window needs the application from OffscreenApplication before it is created, and it is shown
// so that its progress updates take part in the timing.
void BM_HttpDownloadWithProgressWindow(benchmark::State& state) {
  OffscreenApplication();
  Download download;
  tallyfox::Tfrm_UpdateProgress window;
  window.SetFileName("setup.run");
  // The size is given in thousands of bytes: 33,554,432 / 1000 gives 33,554.
  window.SetFileSize(static_cast<int>(kInstallerSize / 1000));
  window.show();
  // The client calls this during the transfer, feeding each count to the window and reading its
  // cancel state back on every call.
  download.http.OnGetFileStatus = [&window](int count, bool& cancel, QObject*) {
    window.SetProgress(count);
    cancel = window.Cancelled();
  };
  download.Run(state);
}
BENCHMARK(BM_HttpDownloadWithProgressWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VerifyInstaller(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("setup.run");
  const QByteArray installer(kInstallerSize, 'x');
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(installer) != installer.size()) state.SkipWithError("no file");
  file.close();
  // The manifest's size and SHA-256 hex are taken from the same bytes that were written to the
  // file, so a correct verifier reports success.
  const QByteArray manifest = "Name: setup.run\nVersion: 7.2.0.5\nKind: program\nSize: " +
                              QByteArray::number(installer.size()) + "\nSHA-256: " +
                              QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex() + "\n";
  // A new Ed25519 key signs the manifest in one shot: the digest is null at init, as Ed25519
  // requires, and its signatures are 64 bytes long.
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
  QByteArray signature(64, '\0');
  size_t size = 64;
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key);
  EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &size,
                 reinterpret_cast<const unsigned char*>(manifest.constData()), static_cast<size_t>(manifest.size()));
  EVP_MD_CTX_free(context);
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PUBKEY(bio, key);
  char* pem = nullptr;
  // The pointer points into the BIO's memory, so the key is copied into publisherKey before
  // BIO_free.
  const long length = BIO_get_mem_data(bio, &pem);
  const QByteArray publisherKey(pem, static_cast<qsizetype>(length));
  BIO_free(bio);
  EVP_PKEY_free(key);
  for (auto _ : state) {
    // Reopening the file on every iteration makes each verification read from the start.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (tallyfox::VerifyInstaller(fd, manifest, signature, publisherKey, {"setup.run", 0x07020005}).Result != 0) {
      state.SkipWithError("not verified");
    }
    ::close(fd);
  }
  state.SetBytesProcessed(state.iterations() * kInstallerSize);
}
BENCHMARK(BM_VerifyInstaller)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each Execute reads the built control library's version record again.
void BM_VersionExecuteOnTheControl(benchmark::State& state) {
  tallyfox::TJebGetVersionInfo reader;
  reader.SetFileName(QStringLiteral(CONTROL_LIBRARY));
  for (auto _ : state) {
    reader.Execute();
    benchmark::DoNotOptimize(reader.FileVerNum());
  }
}
BENCHMARK(BM_VersionExecuteOnTheControl)->Unit(benchmark::kMicrosecond);

}  // namespace
