/*
 * Grabs key combinations on the X root window and turns their presses into a signal that carries
 * the index given at adding. Add translates the key and modifiers into X terms, grabs them and
 * records the result in m_keys; nativeEventFilter, installed with the first successful grab, looks
 * each key press up in that same list. A record keeps its place even when the grab failed, with
 * key code 0 as the mark that the other methods test. The destructor gives the grabs back. Without
 * XCB, Add only records the combination and the reason, and the filter passes every event on.
 */
#include "platform/widgets/system_hot_key.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

#ifdef LUMENVERA_HAVE_XCB
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#endif

namespace platform {

namespace {

#ifdef LUMENVERA_HAVE_XCB
// The X connection of an X11 session; null in any other session.
xcb_connection_t* XConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return app ? app->connection() : nullptr;
}

// The root of the first screen, or 0 when the server lists none; Add treats 0 as a failed grab.
xcb_window_t RootWindow(xcb_connection_t* c)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    return it.rem ? it.data->root : 0;
}

// A press counts with Caps Lock and Num Lock on or off: each combination is grabbed
// with the four states of those two.
constexpr std::uint16_t kLockMasks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
#endif

}  // namespace

TSysHotKey::TSysHotKey(QObject* parent) : QObject(parent) {}

TSysHotKey::~TSysHotKey()
{
    for (const TKey& key : m_keys)
        Ungrab(key);
    if (m_filterInstalled && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

// An index outside the list answers false, so callers need not compare it with Count first.
bool TSysHotKey::Registered(int index) const
{
    return index >= 0 && index < m_keys.size() && m_keys[index].KeyCode != 0;
}

int TSysHotKey::Add(char key, int modifiers)
{
    TKey k{key, modifiers, 0, 0};
#ifdef LUMENVERA_HAVE_XCB
    xcb_connection_t* c = XConnection();
    if (!c) {
        m_problem = QStringLiteral("this is not an X11 session (%1)").arg(QGuiApplication::platformName());
    } else {
        const xcb_window_t root = RootWindow(c);
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(c);
        // X key symbols of letters are their lower-case ASCII codes, of digits the digits
        const xcb_keysym_t sym = (key >= 'A' && key <= 'Z') ? xcb_keysym_t(key - 'A' + 'a') : xcb_keysym_t(key);
        xcb_keycode_t* codes = symbols ? xcb_key_symbols_get_keycode(symbols, sym) : nullptr;
        // The first key code that yields the symbol is the one grabbed; 0 means that the keyboard
        // has no such key. The array belongs to the caller and is freed here.
        const xcb_keycode_t code = codes ? codes[0] : 0;
        free(codes);
        if (symbols)
            xcb_key_symbols_free(symbols);
        std::uint16_t mask = 0;
        if (modifiers & Shift)
            mask |= XCB_MOD_MASK_SHIFT;
        if (modifiers & Ctrl)
            mask |= XCB_MOD_MASK_CONTROL;
        if (modifiers & Alt)
            mask |= XCB_MOD_MASK_1;
        if (modifiers & Win)
            mask |= XCB_MOD_MASK_4;
        bool grabbed = root != 0 && code != 0;
        if (grabbed) {
            for (std::uint16_t lock : kLockMasks) {
                // The checked request and xcb_request_check wait for the server's answer, so a
                // refusal is known before Add returns. One refused lock state fails the whole
                // combination. Ctrl+Alt, mask 4 + 8 = 12, is grabbed as 12, 14, 28 and 30.
                xcb_void_cookie_t cookie = xcb_grab_key_checked(c, 1, root, std::uint16_t(mask | lock), code,
                                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
                if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
                    free(error);
                    grabbed = false;
                }
            }
        }
        if (grabbed) {
            k.KeyCode = code;
            k.XModMask = mask;
            if (!m_filterInstalled) {
                QCoreApplication::instance()->installNativeEventFilter(this);
                m_filterInstalled = true;
            }
        } else {
            if (code != 0 && root != 0) {
                // what was grabbed of it goes back
                for (std::uint16_t lock : kLockMasks)
                    xcb_ungrab_key(c, code, root, std::uint16_t(mask | lock));
                xcb_flush(c);
            }
            m_problem = QStringLiteral("another program holds the key combination");
        }
    }
#else
    m_problem = QStringLiteral("this build has no X11 support");
#endif
    // Appended after a failure too, so that indexes keep matching the order of the calls.
    m_keys.append(k);
    return int(m_keys.size()) - 1;
}

void TSysHotKey::Ungrab([[maybe_unused]] const TKey& key)
{
#ifdef LUMENVERA_HAVE_XCB
    if (key.KeyCode == 0)
        return;
    if (xcb_connection_t* c = XConnection()) {
        const xcb_window_t root = RootWindow(c);
        for (std::uint16_t lock : kLockMasks)
            xcb_ungrab_key(c, xcb_keycode_t(key.KeyCode), root, std::uint16_t(key.XModMask | lock));
        // Ungrab requests are only queued by xcb; the flush sends them now.
        xcb_flush(c);
    }
#endif
}

bool TSysHotKey::nativeEventFilter([[maybe_unused]] const QByteArray& eventType, [[maybe_unused]] void* message,
                                   qintptr*)
{
#ifdef LUMENVERA_HAVE_XCB
    if (eventType != "xcb_generic_event_t")
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client and is not part of the type.
    if ((event->response_type & 0x7F) != XCB_KEY_PRESS)
        return false;
    auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
    // Drops the lock and mouse button bits, so that a state of 14 (Ctrl+Alt with Caps Lock)
    // compares equal to the stored 12. The match is exact: an additional Shift makes it another
    // combination. The first match wins, and returning true keeps the press from Qt's own
    // handling.
    const std::uint16_t relevant =
        press->state & (XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4);
    for (int i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i].KeyCode != 0 && press->detail == m_keys[i].KeyCode && relevant == m_keys[i].XModMask) {
            emit HotKey(i);
            return true;
        }
    }
#endif
    return false;
}

}  // namespace platform
