#pragma once
// For GUI tests of commands that open a modal dialog.
#include <QApplication>
#include <QObject>
#include <QTimer>

// Runs `act` once on the first modal window of type T, whenever it opens: a
// short timer polls for it, so that no test guesses how long a command
// takes to show its dialog on a busy machine.
template <class T = QWidget, class Act>
void WhenModal(QObject* owner, Act act) {
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        T* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (window == nullptr) return;
        timer->stop();
        timer->deleteLater();
        act(window);
    });
    timer->start(10);
}
