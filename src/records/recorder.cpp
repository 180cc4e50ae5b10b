#include "records/recorder.h"

#include "mainwindow/form1.h"

#include <QDateTime>

namespace puckrush::records {
namespace {

QString now() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

QString qstr(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

Recorder::Recorder(Form1& main) : main_(main) {}

// A match still waiting is written; no window hears of it any more.
Recorder::~Recorder() {
    blockSignals(true);
    flush();
}

void Recorder::open(const QString& path) {
    store_.reset(); // one connection at a time
    store_ = std::make_unique<RecordBook>(path);
    connect(store_.get(), &RecordBook::landed, this, &Recorder::recorded);
}

void Recorder::matchStarted() {
    if (playing_) // never left without an ending; keep it as stopped
        finish(Outcome::Stopped);
    const auto pick = characters::whoPlays(main_.portraits, characters::Role::Player);
    playing_ = Match{.started = now(),
                     .nickname = main_.cheese->text(),
                     .pick = pick ? qstr(characters::member(*pick).entry) : QString(),
                     .opponent = main_.Computer->text(),
                     .skill = main_.cpu->value(),
                     .paddleFree = main_.paddleFree(),
                     .games = main_.matchLength()};
    watchPaddleFree();
}

void Recorder::watchPaddleFree() {
    connect(main_.Free, &toolkit::CheckBox::click, this, &Recorder::freeClicked,
            Qt::UniqueConnection);
}

// Paddle Free on at any moment makes it a Paddle Free match.
void Recorder::freeClicked() {
    if (playing_ && main_.paddleFree())
        playing_->paddleFree = true;
}

void Recorder::matchEnded(Outcome result) {
    finish(result);
    // The tick that ended the match is still running: write once it is done.
    QMetaObject::invokeMethod(this, &Recorder::flush, Qt::QueuedConnection);
}

void Recorder::matchInterrupted() {
    finish(Outcome::Stopped);
    flush();
}

void Recorder::finish(Outcome result) {
    if (!playing_)
        return;
    Match match = *std::exchange(playing_, std::nullopt);
    match.ended = now();
    match.player = main_.score(engine::Side::Player);
    match.computer = main_.score(engine::Side::Computer);
    match.result = result;
    waiting_.push_back(std::move(match));
}

void Recorder::flush() {
    if (waiting_.empty())
        return;
    const std::vector<Match> matches = std::exchange(waiting_, {});
    if (!store_)
        return;
    for (const Match& m : matches)
        store_->add(m);
}

QString Recorder::takeNotice() {
    if (!store_ || store_->keptAside().isEmpty() || noticeShown_)
        return {};
    noticeShown_ = true;
    return tr("The records file was damaged. It is kept as %1, and a new one was started.")
        .arg(store_->keptAside());
}

} // namespace puckrush::records
