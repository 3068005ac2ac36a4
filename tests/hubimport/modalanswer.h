#ifndef MODALANSWER_H
#define MODALANSWER_H

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the next modal window of type T from inside its event loop: the answer runs once the
// window has become the active modal widget. Polls, since the window may open after some work.
template<typename T> void answerModal(std::function<void(T *)> answer, int attempts = 500)
{
    QTimer::singleShot(10, [answer, attempts] {
        if (auto *window = qobject_cast<T *>(QApplication::activeModalWidget()))
            answer(window);
        else if (attempts > 0)
            answerModal<T>(answer, attempts - 1);
    });
}

#endif // MODALANSWER_H
