/*
 * Runs jobs one after another on a reused thread: begin() clears the old errors and sets the job
 * before the thread starts, then end() waits and judges the outcome.
 */
#include "ssjobrunner.h"

#include <QProgressDialog>
#include <QScopedPointer>

SSJobRunner::SSJobRunner()
{
    // The direct connection runs the handler in the emitting thread, hence the mutex; a queued one
    // would need the event loop that end() blocks.
    QObject::connect(
        &m_thread,
        QOverload<const ExeMessage &, const QString &>::of(&ExeExecutableThread::emitMessage),
        &m_thread,
        [this](const ExeMessage &message, const QString &) {
            if (message.type() != ExeMessage::Error)
                return;
            QMutexLocker locker(&m_mutex);
            m_errors << message.message();
        },
        Qt::DirectConnection);
}

bool SSJobRunner::run(ExeAbstractExecutor *job, QProgressDialog *dialog)
{
    QScopedPointer<QProgressDialog> owned(dialog);
    begin(job);
    // A job that fails reports no 100: its end closes the dialog of every kind.
    QObject::connect(&m_thread, &ExeExecutableThread::exited, dialog, &QWidget::hide);
    m_thread.start(QThread::InheritPriority);
    dialog->exec();
    return end();
}

bool SSJobRunner::run(ExeAbstractExecutor *job)
{
    begin(job);
    m_thread.start(QThread::InheritPriority);
    return end();
}

QStringList SSJobRunner::errors() const
{
    QMutexLocker locker(&m_mutex);
    return m_errors;
}

void SSJobRunner::begin(ExeAbstractExecutor *job)
{
    {
        QMutexLocker locker(&m_mutex);
        m_errors.clear();
    }
    m_thread.setExecutor(job);
}

bool SSJobRunner::end()
{
    // A dialog closed early does not stop the job: the result is read only once the thread has
    // finished and the error list is complete.
    m_thread.wait();
    return m_thread.result() && errors().isEmpty();
}
