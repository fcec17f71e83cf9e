/*
 * Pairs are kept in a vector in insertion order and found through a hash from the lower-cased name
 * to the vector position, so the two must stay in step. Every method records its outcome in
 * m_status, and a failing call changes nothing else.
 */
#include "core/spell/KeyedCollection.h"

bool KeyedCollection::Add(const QString& name, const QString& item)
{
    return addWithLowerCase(name, name.toLower(), item);
}

// lowerName must equal name.toLower(), because Item, SetItem and contains always look up the
// lowered name.
bool KeyedCollection::addWithLowerCase(const QString& name, const QString& lowerName, const QString& item)
{
    if (name.isEmpty()) {
        m_status = EmptyName;
        return false;
    }
    // One hash lookup: operator[] adds the name when it is new.
    const qsizetype before = m_index.size();
    qsizetype& at = m_index[lowerName];
    // An unchanged size means the name was already there; at then refers to its old position,
    // which is left untouched.
    if (m_index.size() == before) {
        m_status = AlreadyPresent;
        return false;
    }
    at = qsizetype(m_entries.size());
    m_entries.push_back({name, item});
    m_status = Succeeded;
    return true;
}

QString KeyedCollection::Item(const QString& name)
{
    if (name.isEmpty()) {
        m_status = EmptyName;
        return {};
    }
    const auto it = m_index.constFind(name.toLower());
    if (it == m_index.cend()) {
        m_status = NotPresent;
        return {};
    }
    m_status = Succeeded;
    return m_entries[std::size_t(*it)].item;
}

void KeyedCollection::SetItem(const QString& name, const QString& item)
{
    if (name.isEmpty()) {
        m_status = EmptyName;
        return;
    }
    const QString key = name.toLower();
    const auto it = m_index.find(key);
    if (it == m_index.end()) {
        m_status = NotPresent;
        return;
    }
    const qsizetype at = *it;
    Entry entry = std::move(m_entries[std::size_t(at)]);
    // Every position after the removed one drops by one. For a, b, c at 0, 1, 2, setting a leaves
    // b at 0, c at 1 and a at 2, which costs a pass over the whole hash.
    m_entries.erase(m_entries.begin() + at);
    for (auto i = m_index.begin(); i != m_index.end(); ++i)
        if (*i > at)
            --*i;
    entry.item = item;
    m_index[key] = qsizetype(m_entries.size());
    m_entries.push_back(std::move(entry));
    m_status = Succeeded;
}

bool KeyedCollection::Exist(const QString& name)
{
    const bool present = contains(name);
    m_status = present ? Succeeded : NotPresent;
    return present;
}

qint32 KeyedCollection::Count()
{
    m_status = Succeeded;
    return qint32(m_entries.size());
}

void KeyedCollection::Clear()
{
    m_entries.clear();
    m_index.clear();
    m_status = Succeeded;
}
