#include "platform/ui_qt/HostDesktop.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "platform/ui_qt/WindowDump.h"

namespace ui_qt {

namespace {

std::vector<QWidget*> VisibleWindows() {
    std::vector<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow() && !qobject_cast<QMenu*>(w) &&
            !(w->windowFlags() & (Qt::ToolTip & ~Qt::Window)))
            out.push_back(w);
    return out;
}

// What a window's show set in motion (grids take their rows once the event loop is
// back) belongs in its picture and its text.
void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

// Saves a PNG of every window shown and closes modal ones, so a module runs to
// its end with nobody at the screen.
class Screenshots : public QObject {
public:
    Screenshots(QString dir, bool dump) : dir_(std::move(dir)), dump_(dump) {
        qApp->installEventFilter(this);
        QObject::connect(&retry_, &QTimer::timeout, this, [this] { Retry(); });
        retry_.start(500);
    }
    ~Screenshots() override {
        if (qApp) qApp->removeEventFilter(this);
    }
    void ShootAll() {
        for (QWidget* w : VisibleWindows()) Shoot(w);
    }
    bool Failed() const { return failed_; }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (w->isWindow() && !qobject_cast<QMenu*>(w)) {
                QPointer<QWidget> p(w);
                QTimer::singleShot(0, this, [this, p] {
                    if (!p || !p->isVisible()) return;
                    Shoot(p);
                    if (auto* d = qobject_cast<QDialog*>(p.data()); d && d->isModal()) d->reject();
                });
            }
        }
        return false;
    }

private:
    void Shoot(QWidget* w) {
        if (shot_.count(w)) return;
        shot_.insert(w);
        QPointer<QWidget> alive(w);
        Settle();
        if (!alive || !alive->isVisible()) return;
        QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
        const QString path =
            QDir(dir_).filePath(QStringLiteral("%1-%2.png").arg(++saved_, 2, 10, QLatin1Char('0')).arg(name));
        taken_.insert(w);
        if (!w->grab().save(path, "PNG")) {
            std::fprintf(stderr, "korvahost: não foi possível gravar %s\n", qPrintable(path));
            failed_ = true;
            return;
        }
        std::printf("%s\n", qPrintable(path));
        std::fflush(stdout);
        if (dump_) {
            QString textPath = path;
            textPath.replace(textPath.size() - 4, 4, QStringLiteral(".txt"));
            QFile f(textPath);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(DescribeWindow(w).toUtf8()) < 0) {
                std::fprintf(stderr, "korvahost: não foi possível gravar %s\n", qPrintable(textPath));
                failed_ = true;
            }
        }
    }
    // A modal window whose close was refused is asked again; one that never goes
    // would hold the run forever.
    void Retry() {
        for (QWidget* w : VisibleWindows()) {
            auto* d = qobject_cast<QDialog*>(w);
            // One not in its picture yet waits for it (its show may still be settling).
            if (!d || !d->isModal() || !taken_.count(w)) continue;
            if (++attempts_[w] > 20) {
                std::fprintf(stderr, "korvahost: a janela %s não fecha\n", qPrintable(w->objectName()));
                std::fflush(stderr);
                std::_Exit(3);
            }
            d->reject();
        }
    }

    QString dir_;
    bool dump_ = false;
    std::set<QWidget*> shot_;
    std::set<QWidget*> taken_;  // its picture taken (or failed): the retry may close it
    std::map<QWidget*, int> attempts_;
    QTimer retry_;
    int saved_ = 0;
    bool failed_ = false;
};

}  // namespace

struct HostDesktop::Impl {
    Impl(int& argc, char** argv) : app(argc, argv) {}
    QApplication app;
    std::unique_ptr<Screenshots> shooter;
};

HostDesktop::HostDesktop(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {
    QApplication::setQuitOnLastWindowClosed(false);
}

HostDesktop::~HostDesktop() = default;

void HostDesktop::ShootWindows(const std::string& dir, bool dump) {
    impl_->shooter = std::make_unique<Screenshots>(QString::fromStdString(dir), dump);
}

void HostDesktop::ShootAll() {
    if (impl_->shooter) impl_->shooter->ShootAll();
}

bool HostDesktop::ShotFailed() const { return impl_->shooter && impl_->shooter->Failed(); }

void HostDesktop::CloseAll() {
    for (QWidget* w : VisibleWindows()) w->close();
}

void HostDesktop::Flush() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void HostDesktop::LoopWhileWindowsOpen() {
    if (VisibleWindows().empty()) return;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [] {
        if (VisibleWindows().empty()) QCoreApplication::quit();
    });
    watch.start(200);
    QApplication::exec();
}

bool HostDesktop::DescribeShownWindow(const std::string& name, std::string& text) {
    Settle();
    const QString wanted = QString::fromUtf8(name);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == wanted && w->isVisible()) {
            text = DescribeWindow(w).toStdString();
            return true;
        }
    return false;
}

}  // namespace ui_qt
