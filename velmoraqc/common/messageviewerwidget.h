#ifndef MESSAGEVIEWERWIDGET_H
#define MESSAGEVIEWERWIDGET_H

#include "exemessage.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QTextEdit;

// The message log of the job dialogs: stamps each message with its arrival time and kind,
// keeps up to 999 of them and shows them as rich text, filtered by kind and by group.
class MessageViewerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MessageViewerWidget(QWidget *parent = nullptr);
    ~MessageViewerWidget() override;

    // The combo entry that stands for all groups; clears the other entries.
    void setGroup(const QString &text);
    void setFiltersVisible(bool visible);

    // The stored (formatted) messages in arrival order.
    QVector<ExeMessage> messages() const;
    int filter() const;
    QTextEdit *textEdit() const;
    QComboBox *groupBox() const;
    QCheckBox *selectAllBox() const;
    // 1 information, 2 warnings, 4 errors.
    QCheckBox *kindBox(int bit) const;

    static const int MaximumMessages = 999;

public slots:
    void addMessage(ExeMessage msg, QString group);
    void refresh(int filter);
    void clear();

protected slots:
    void stateChanged(int state);
    void groupChanged(QString group);

private:
    void buildForm();
    void store(const ExeMessage &message, const QString &group);
    void appendToView(const ExeMessage &message);
    bool showsGroup(const QString &group) const;

    struct Private;
    Private *d;
};

#endif // MESSAGEVIEWERWIDGET_H
