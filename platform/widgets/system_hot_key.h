#pragma once
// TSysHotKey: system-wide key combinations. Each combination added is grabbed from the
// X server (through XCB) for as long as the object lives, and every press of one is
// reported with its index in the order of adding. Where the keys cannot be grabbed (a
// session that is not X11 — Wayland, offscreen — a build without XCB, or a combination
// another program holds), Problem() says why and the program runs on without them.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QString>
#include <QVector>

namespace platform {

class TSysHotKey : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    enum Modifier { Shift = 1, Ctrl = 2, Alt = 4, Win = 8 };

    explicit TSysHotKey(QObject* parent = nullptr);
    ~TSysHotKey() override;

    // Adds a combination of a letter or digit key ('A'..'Z', '0'..'9') and modifiers;
    // returns its index. False in Registered(index) when it could not be grabbed.
    int Add(char key, int modifiers);
    int Count() const { return int(m_keys.size()); }
    bool Registered(int index) const;
    // Why a combination is not grabbed ("" when all are).
    QString Problem() const { return m_problem; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void HotKey(int index);

private:
    struct TKey {
        char Key;
        int Modifiers;
        unsigned KeyCode;   // 0 when not grabbed
        unsigned XModMask;  // the X modifier mask of Modifiers
    };
    void Ungrab(const TKey& key);
    QVector<TKey> m_keys;
    QString m_problem;
    bool m_filterInstalled = false;
};

}  // namespace platform
