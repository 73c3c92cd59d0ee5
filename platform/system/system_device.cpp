/*
 * Carries out the device services through Qt's application-wide objects and the window given to
 * set_window(). Clipboard and input method calls first check that the running application is a
 * QGuiApplication; without one, as in a console test, readers return an empty value and the others
 * do nothing. The full-screen calls check the window in the same way.
 */
#include "platform/system/system_device.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QInputMethod>

bool SystemDevice::is_android() const
{
#ifdef Q_OS_ANDROID
    return true;
#else
    return false;
#endif
}

bool SystemDevice::is_editor() const
{
#ifdef NDEBUG
    return false;
#else
    // Builds without NDEBUG count as the editor, except on Android.
    return !is_android();
#endif
}

QStringList SystemDevice::user_arguments() const
{
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();
    // Drops a single leading separator, so "-- --level 3" gives "--level 3"; a later "--" is kept
    // as an argument.
    if (!args.isEmpty() && (args.first() == "--" || args.first() == "++"))
        args.removeFirst();
    return args;
}

QString SystemDevice::clipboard() const
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return app ? QGuiApplication::clipboard()->text() : QString();
}

void SystemDevice::set_clipboard(const QString& text)
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::clipboard()->setText(text);
}

bool SystemDevice::open_address(const QUrl& address)
{
    if (!is_openable_address(address))
        return false;
    return QDesktopServices::openUrl(address);
}

// Reads the window's actual visibility rather than the last request, so changes made by the system
// are seen.
bool SystemDevice::is_full_screen() const { return window_ && window_->visibility() == QWindow::FullScreen; }

void SystemDevice::set_full_screen(bool full)
{
    if (!window_)
        return;
    if (full)
        window_->showFullScreen();
    else
        window_->showNormal();
}

double SystemDevice::keyboard_height() const
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 0.0;
    QInputMethod* im = QGuiApplication::inputMethod();
    return im->isVisible() ? im->keyboardRectangle().height() : 0.0;
}

void SystemDevice::show_keyboard()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::inputMethod()->show();
}

void SystemDevice::hide_keyboard()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::inputMethod()->hide();
}

void SystemDevice::reset_input_method()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::inputMethod()->reset();
}

// Only tells the event loop to end with this code; statements after the call still run.
void SystemDevice::quit(int code) { QCoreApplication::exit(code); }
