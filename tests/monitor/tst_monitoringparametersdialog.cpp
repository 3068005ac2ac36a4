/*
 * Checks the monitoring parameters dialog alone, with no monitor running. Records go in through
 * setParameters() and come out through parameters(), and the widgets in between are read and
 * clicked directly. Sizes are bytes in the record but whole megabytes in the spin box, so several
 * checks are about that conversion and its limits. The widgets are found by object name, which
 * makes the names in the form part of what the tests depend on.
 */
#include "mainwindowfixture.h"

#include <ssrealtimemonitoringparametersdialog.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <limits>
#include <memory>

namespace {

class ParametersDialogTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        owned = std::make_unique<SSRealTimeMonitoringParametersDialog>();
    }
    void TearDown() override
    {
        // The dialog goes while the environment set up by the base class is still there.
        owned.reset();
        MainWindowTest::TearDown();
    }

    template<typename T>
    T *child(const char *name) const
    {
        T *widget = owned->findChild<T *>(QString::fromLatin1(name));
        // An ASSERT can't be used in a function that returns a value, so a widget that isn't found
        // is reported here by name.
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    QSpinBox *size() const { return child<QSpinBox>("spinBoxStorageMaximumSize"); }
    QComboBox *type() const { return child<QComboBox>("comboBoxObjectType"); }
    QLineEdit *watchedEdit() const { return child<QLineEdit>("lineEditMonitoringPath"); }

    SSRealTimeMonitoringParametersDialog &dialog() const { return *owned; }

    std::unique_ptr<SSRealTimeMonitoringParametersDialog> owned;
};

// The size is in bytes, as the record keeps it, not in the megabytes that the dialog shows.
SSRealTimeMonitoringParameters record(int type, qint64 bytes, const QString &watched = {},
                                      const QString &storage = {})
{
    SSRealTimeMonitoringParameters parameters;
    parameters.setObjectType(type);
    parameters.setStorageMaximumSize(bytes);
    parameters.setMonitoringPath(watched);
    parameters.setStoragePath(storage);
    return parameters;
}

} // namespace

TEST_F(ParametersDialogTest, FormAsDesigned)
{
    EXPECT_EQ(dialog().objectName(), QStringLiteral("SSRealTimeMonitoringParametersDialog"));
    EXPECT_EQ(dialog().size(), QSize(510, 239));
    EXPECT_EQ(size()->minimum(), 10);
    EXPECT_EQ(size()->maximum(), 2147483647);
    EXPECT_EQ(size()->singleStep(), 100);
    // 1000 megabytes are the 1048576000 bytes expected after a reset.
    EXPECT_EQ(size()->value(), 1000);
    EXPECT_TRUE(dialog().showMessageInTraceDisplay());
    EXPECT_TRUE(watchedEdit()->isReadOnly());
    EXPECT_EQ(watchedEdit()->focusPolicy(), Qt::NoFocus);
    ASSERT_EQ(type()->count(), 2);
    // The record's type number is the item's data, not its index: index 0 stands for 4 and index 1
    // for 8.
    EXPECT_EQ(type()->itemData(0).toInt(), 4);
    EXPECT_EQ(type()->itemData(1).toInt(), 8);
    const char *order[] = { "comboBoxObjectType", "pushButtonBrowseMonitoringPath",
                            "pushButtonBrowseStoragePath", "spinBoxStorageMaximumSize",
                            "checkBoxShowMessage", "pushButtonOk", "pushButton_2",
                            "pushButtonReset" };
    // Compares neighbours, so eight names give seven steps. Widgets that take no focus, such as
    // the read-only path field, are passed over.
    for (int i = 0; i + 1 < int(std::size(order)); ++i) {
        QWidget *widget = child<QWidget>(order[i]);
        QWidget *next = widget->nextInFocusChain();
        // The spin box's own editor follows it in the chain.
        while (next->focusPolicy() == Qt::NoFocus || next->objectName().startsWith("qt_"))
            next = next->nextInFocusChain();
        EXPECT_EQ(next->objectName().toStdString(), order[i + 1]) << order[i];
    }
}

TEST_F(ParametersDialogTest, RecordsShowAndComeBack)
{
    struct Case
    {
        SSRealTimeMonitoringParameters in;
        int shownIndex;
        int shownSize;
        SSRealTimeMonitoringParameters out;
    };
    // 1572864 bytes are 1.5 MB, cut to 1, raised to the minimum of 10 and returned as 10485760.
    // Type 5 isn't offered, so nothing is selected and 8 comes back. A size beyond the spin box's
    // range is held at its maximum instead of wrapping round.
    const Case cases[] = {
        { record(8, 1048576000), 1, 1000, record(8, 1048576000) },
        { record(4, 1572864), 0, 10, record(4, 10 * 1048576LL) }, // 1 MB, raised to the minimum
        { record(5, 20 * 1048576LL), -1, 20, record(8, 20 * 1048576LL) },
        { record(8, 2147483647LL * 1048576), 1, 2147483647, record(8, 2147483647LL * 1048576) },
        { record(8, std::numeric_limits<qint64>::max()), 1, 2147483647,
          record(8, 2147483647LL * 1048576) },
        { record(8, 1048576000, "/data/in", "/data/keep"), 1, 1000,
          record(8, 1048576000, "/data/in", "/data/keep") },
    };
    for (const Case &c : cases) {
        // One dialog serves all cases, so a record must replace what the one before left. Type 5
        // follows type 4, and its index of -1 shows that the old choice was dropped.
        dialog().setParameters(c.in);
        EXPECT_EQ(type()->currentIndex(), c.shownIndex) << c.in.objectType();
        EXPECT_EQ(size()->value(), c.shownSize) << c.in.storageMaximumSize();
        const SSRealTimeMonitoringParameters out = dialog().parameters();
        EXPECT_EQ(out.objectType(), c.out.objectType());
        EXPECT_EQ(out.storageMaximumSize(), c.out.storageMaximumSize());
        // The dialog returns paths with the platform's separators, so the expected ones are
        // converted too.
        EXPECT_EQ(out.monitoringPath(), QDir::toNativeSeparators(c.out.monitoringPath()));
        EXPECT_EQ(out.storagePath(), QDir::toNativeSeparators(c.out.storagePath()));
    }
}

TEST_F(ParametersDialogTest, ResetPutsTheDefaultsBack)
{
    // Every value checked below is first moved away from its default; otherwise a reset that did
    // nothing would pass.
    dialog().setParameters(record(4, 50 * 1048576LL, "/a", "/b"));
    dialog().setShowMessageInTraceDisplay(false);
    child<QPushButton>("pushButtonReset")->click();
    const SSRealTimeMonitoringParameters out = dialog().parameters();
    EXPECT_EQ(out.objectType(), 8);
    EXPECT_TRUE(out.monitoringPath().isEmpty());
    EXPECT_TRUE(out.storagePath().isEmpty());
    EXPECT_EQ(out.storageMaximumSize(), 1048576000);
    EXPECT_TRUE(dialog().showMessageInTraceDisplay());
}

TEST_F(ParametersDialogTest, ChoosersFillThePathsAndACancelKeepsThem)
{
    dialog().setParameters(record(8, 1048576000, "/old/in", "/old/keep"));
    // One folder for two clicks: the first takes it, and the second finds the list empty, which
    // counts as a cancel.
    m_environment.prompter.folders = QStringList { "/new/in" };
    child<QPushButton>("pushButtonBrowseMonitoringPath")->click();
    EXPECT_EQ(watchedEdit()->text(), QDir::toNativeSeparators("/new/in"));
    child<QPushButton>("pushButtonBrowseStoragePath")->click(); // cancelled
    EXPECT_EQ(dialog().parameters().storagePath(), QDir::toNativeSeparators("/old/keep"));
}
