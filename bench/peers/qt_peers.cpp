// The rows that Qt 6 is measured on too, done with its own types.

#include <QHash>
#include <QJsonDocument>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

#include "bench/comparison.h"
#include "bench/inputs.h"
#include "bench/window_costs.h"

namespace bench {
namespace {

constexpr char kQt[] = "Qt 6";
constexpr int32_t kKeyCount = 200'000;

// The first argument has to equal a row's name letter for letter, since the runner matches the two
// as text. A peer without a row is reported on stderr and does not appear in the table.
const Peer kParsing("JSON: parse and release 4 MB of small records", kQt,
                    [](benchmark::State& state) {
                      // Converted before the loop, so that only the parsing and the release of the
                      // temporary document are timed.
                      const QByteArray text = QByteArray::fromStdString(JSONRecords());
                      for (auto _ : state) benchmark::DoNotOptimize(QJsonDocument::fromJson(text));
                    });

const Peer kSplitAndJoin("Split and Join of 200,000 fields", kQt, [](benchmark::State& state) {
  const QString text = QString::fromStdString(CommaFields(200'000));
  for (auto _ : state) benchmark::DoNotOptimize(text.split(',').join(','));
});

// Keys that are equal to the stored ones, but not the same strings, as on our side.
const Peer kStringKeys("Dictionary: set and get 200,000 String keys", kQt,
                       [](benchmark::State& state) {
                         std::vector<QString> keys;
                         // Makes two full sets: keys[3] and keys[200,003] both hold KeyWord(3),
                         // but were built separately. The first set is stored, the second is used
                         // for looking up.
                         for (int32_t i = 0; i < 2 * kKeyCount; ++i) {
                           keys.push_back(QString::fromStdString(KeyWord(i % kKeyCount)));
                         }
                         for (auto _ : state) {
                           // A new table for each iteration, so its growth and its release are
                           // part of the time.
                           QHash<QString, QString> table;
                           for (int32_t i = 0; i < kKeyCount; ++i) table.insert(keys[i], keys[i]);
                           for (int32_t i = 0; i < kKeyCount; ++i) {
                             benchmark::DoNotOptimize(table.value(keys[kKeyCount + i]));
                           }
                         }
                       });

const Peer kCreation("create and destroy a small object", kQt, [](benchmark::State& state) {
  for (auto _ : state) delete new QObject;
});

const WindowPeer kWindow(kQt, "qt_window");

}  // namespace
}  // namespace bench
