/*
 * Exercises the file list widget without a user: paths go in through addFiles or setFileNames, the
 * widget proposes an object name for each row, and names are read back in row order. The same
 * pattern and list of used names judge both setObjectName and the in-place editor, so the tests
 * try both ways in. Spies are attached before the calls they watch and expect one contentsChanged
 * for each call that changes the list, however many files it carries.
 */
#include "negativelineedit.h"
#include "selectfileswidget.h"

#include <QAbstractItemDelegate>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Latin and Cyrillic letters, digits, "-", "_", "~", blanks inside only.
const QString namePattern =
    QString::fromUtf8("([А-ЯЁа-яёA-Za-z0-9-_~]+[А-ЯЁа-яёA-Za-z0-9-_~ ]*[А-ЯЁа-яёA-Za-z0-9-_~]+|"
                      "[А-ЯЁа-яёA-Za-z0-9-_~]+)");

} // namespace

TEST(SelectFilesWidget, NameProposals)
{
    SelectFilesWidget widget;
    widget.setObjectNameFilter(namePattern);
    widget.setUsedObjectNames({ QStringLiteral("line 1") });
    QSignalSpy spy(&widget, &SelectFilesWidget::contentsChanged);
    const QStringList files = {
        "/data/line 1.sgy", "/data/line 1.sgy", "/other/line 1.sgy",
        "/x/a(1).png.sgy",  "/x/ lead.sgy",     QString::fromUtf8("/d/Профиль №5.sgy"),
        "/x/.sgy",          "/x/z.sgy",
    };
    // Eight paths give seven rows: the repeated path is dropped, while the same file name in
    // another directory is kept.
    EXPECT_EQ(widget.addFiles(files), 7);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(
        widget.fileNames(),
        QStringList({ "/data/line 1.sgy", "/other/line 1.sgy", "/x/a(1).png.sgy", "/x/ lead.sgy",
                      QString::fromUtf8("/d/Профиль №5.sgy"), "/x/.sgy", "/x/z.sgy" }));
    EXPECT_EQ(widget.objectNames(),
              QStringList({ "line 1_2", "line 1_3", "a_1__png", "_lead",
                            QString::fromUtf8("Профиль _5"), "_", "z" }));
    // Adding listed files again changes nothing.
    EXPECT_EQ(widget.addFiles({ "/x/z.sgy" }), 0);
    EXPECT_EQ(spy.count(), 1);
}

TEST(SelectFilesWidget, RenamingRefusals)
{
    SelectFilesWidget widget;
    widget.setObjectNameFilter(namePattern);
    widget.setUsedObjectNames({ QStringLiteral("Used") });
    widget.setFileNames({ "/a/one.sgy", "/a/two.sgy" });
    struct Case
    {
        const char *name;
        bool accepted;
    };
    const Case cases[] = { { "", false },   { "Used", false },  { "two", false }, { "a(1)", false },
                           { " x", false }, { "Line 7", true }, { "one", true } };
    for (const Case &c : cases)
        EXPECT_EQ(widget.setObjectName(0, QString::fromLatin1(c.name)), c.accepted) << c.name;
    EXPECT_EQ(widget.objectNames(), QStringList({ "one", "two" }));

    // The in-place editor refuses the same names.
    QAbstractItemDelegate *delegate = widget.tableWidget()->itemDelegateForColumn(0);
    ASSERT_NE(delegate, nullptr);
    const QModelIndex index = widget.tableWidget()->model()->index(0, 0);
    // Declared after the widget that is its parent, the editor is destroyed first and so is not
    // deleted twice.
    QScopedPointer<QWidget> editor(delegate->createEditor(&widget, QStyleOptionViewItem(), index));
    auto *edit = qobject_cast<NegativeLineEdit *>(editor.data());
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("two"));
    EXPECT_TRUE(edit->isNegated());
    // Committing a refused text leaves the model as it was.
    delegate->setModelData(edit, widget.tableWidget()->model(), index);
    EXPECT_EQ(widget.objectNames().first(), QStringLiteral("one"));
    edit->setText(QStringLiteral("three"));
    EXPECT_FALSE(edit->isNegated());
    delegate->setModelData(edit, widget.tableWidget()->model(), index);
    EXPECT_EQ(widget.objectNames().first(), QStringLiteral("three"));
}

TEST(SelectFilesWidget, RowsSelectionAndColumns)
{
    SelectFilesWidget widget;
    widget.setMultiSelection(false);
    QSignalSpy contents(&widget, &SelectFilesWidget::contentsChanged);
    QSignalSpy selection(&widget, &SelectFilesWidget::selectionChanged);
    widget.setFileNames({ "/r/a.rps", "/r/b.rps" });
    EXPECT_EQ(contents.count(), 1);
    widget.tableWidget()->selectRow(1);
    ASSERT_GE(selection.count(), 1);
    EXPECT_EQ(selection.last().at(0).toInt(), 1);
    EXPECT_EQ(widget.selectedRow(), 1);
    // Removes the selected row, so it depends on row 1 having been selected above.
    widget.removeClicked();
    EXPECT_EQ(widget.fileNames(), QStringList { "/r/a.rps" });
    EXPECT_EQ(contents.count(), 2);
    widget.setFileNames({});
    EXPECT_TRUE(widget.fileNames().isEmpty());
    EXPECT_EQ(contents.count(), 3);

    widget.setObjectNameColumnVisible(false);
    EXPECT_FALSE(widget.isObjectNameColumnVisible());
    widget.setFileNameColumnTitle(QStringLiteral("File Name"));
    EXPECT_EQ(widget.tableWidget()->horizontalHeaderItem(1)->text(), QStringLiteral("File Name"));
    widget.setDefaultFileDir(QStringLiteral("/r"));
    EXPECT_EQ(widget.defaultFileDir(), QStringLiteral("/r"));
}
