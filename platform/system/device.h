#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class QWindow;

// Services of the device and its window. The app uses current(); tests install
// their own implementation with set_current().
class Device {
public:
    virtual ~Device() = default;

    static Device& current();
    // Null restores the system device; the caller keeps ownership.
    static void set_current(Device* device);

    virtual bool is_android() const = 0;
    virtual bool is_editor() const = 0;
    // The command line after the program name, without the toolkit's own options.
    virtual QStringList user_arguments() const = 0;
    virtual QString clipboard() const = 0;
    virtual void set_clipboard(const QString& text) = 0;
    // Opens web, mail and telephone addresses in the system's handler; other schemes are refused.
    virtual bool open_address(const QUrl& address) = 0;
    virtual bool is_full_screen() const = 0;
    virtual void set_full_screen(bool full) = 0;
    // Height of the on-screen keyboard in window pixels, 0 when hidden.
    virtual double keyboard_height() const = 0;
    virtual void show_keyboard() = 0;
    virtual void hide_keyboard() = 0;
    // Drops the word the input method is composing, committing nothing.
    virtual void reset_input_method() = 0;
    virtual void quit(int code) = 0;

    // The window the window-bound services act on.
    virtual void set_window(QWindow* window) = 0;

    static bool is_openable_address(const QUrl& address);
};
