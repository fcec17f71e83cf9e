// A keyed collection of (name, item) strings: names are unique without regard
// to letter case, the order of insertion is kept, and every operation leaves
// its result code in status().
#pragma once

#include <QHash>
#include <QString>

#include <vector>

class KeyedCollection {
public:
    // The result codes of the last operation, as the program has always stored them.
    enum Status : qint32 {
        Succeeded = -1,
        EmptyName = 1,
        AlreadyPresent = 2,  // Add only
        NotPresent = 3,
    };

    KeyedCollection() = default;
    ~KeyedCollection() { Clear(); }
    KeyedCollection(const KeyedCollection&) = default;
    KeyedCollection& operator=(const KeyedCollection&) = default;
    KeyedCollection(KeyedCollection&&) noexcept = default;
    KeyedCollection& operator=(KeyedCollection&&) noexcept = default;

    qint32 status() const { return m_status; }

    bool Add(const QString& name, const QString& item);
    // Add for a caller that has the lower-case name already (the dictionary reader).
    bool addWithLowerCase(const QString& name, const QString& lowerName, const QString& item);
    QString Item(const QString& name);
    // Replaces the item; the pair moves to the end of the order.
    void SetItem(const QString& name, const QString& item);
    bool Exist(const QString& name);
    qint32 Count();
    void Clear();

    // The names in their order, for readers that must not change status().
    QString nameAt(qsizetype index) const { return m_entries[std::size_t(index)].name; }
    qsizetype size() const { return qsizetype(m_entries.size()); }
    // Exist without touching status(): safe to call from several threads at once.
    bool contains(const QString& name) const { return !name.isEmpty() && m_index.contains(name.toLower()); }

private:
    struct Entry {
        QString name;
        QString item;
    };
    std::vector<Entry> m_entries;
    QHash<QString, qsizetype> m_index;  // lower-case name -> position in m_entries
    qint32 m_status = Succeeded;
};
