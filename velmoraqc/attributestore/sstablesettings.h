/*
 * Keeps the row height in pixels, which is DefaultRowHeight until the setter replaces it.
 */
#ifndef SSTABLESETTINGS_H
#define SSTABLESETTINGS_H

// Settings of the attributes table.
class SSTableSettings
{
public:
    static constexpr int DefaultRowHeight = 20;

    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int pixels) { m_rowHeight = pixels; }

private:
    int m_rowHeight = DefaultRowHeight;
};

#endif // SSTABLESETTINGS_H
