#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <typeindex>
#include <utility>
#include <vector>

namespace Ovrant::Common::Signal {

// Who a listener entry calls: the receiver object and the operation. Two
// entries are the same listener when both match, so an unsubscriber can name
// a listener by building a fresh callable for the same receiver and method.
class ListenerKey {
public:
    ListenerKey() : m_operationType(typeid(void)) {}

    template <typename Operation>
    static ListenerKey Of(const void* receiver, const Operation& operation)
    {
        static_assert(sizeof(Operation) <= kMaxOperationSize, "operation handle too large");
        ListenerKey key;
        key.m_receiver = receiver;
        key.m_operationType = typeid(Operation);
        key.m_operationSize = sizeof(Operation);
        std::memcpy(key.m_operation.data(), &operation, sizeof(Operation));
        return key;
    }

    friend bool operator==(const ListenerKey& a, const ListenerKey& b)
    {
        return a.m_receiver == b.m_receiver && a.m_operationType == b.m_operationType &&
               a.m_operationSize == b.m_operationSize &&
               std::memcmp(a.m_operation.data(), b.m_operation.data(), a.m_operationSize) == 0;
    }

private:
    static constexpr size_t kMaxOperationSize = 2 * sizeof(void*);

    const void* m_receiver = nullptr;
    std::type_index m_operationType;
    size_t m_operationSize = 0;
    std::array<unsigned char, kMaxOperationSize> m_operation{};
};

// A multicast callable: an ordered list of (receiver, operation) entries,
// invoked entry by entry. Results of all but the last entry are dropped.
template <typename Result, typename... Args>
class MulticastCallable {
    static_assert(sizeof...(Args) <= 5, "listeners take at most five arguments");

public:
    struct Entry {
        ListenerKey key;
        std::function<Result(Args...)> call;
    };

    // An empty callable stands for a missing listener.
    MulticastCallable() = default;

    template <typename Receiver>
    MulticastCallable(Receiver* receiver, Result (Receiver::*method)(Args...))
    {
        if (receiver == nullptr || method == nullptr)
            return;
        m_entries.push_back({ListenerKey::Of(receiver, method),
                             [receiver, method](Args... args) -> Result {
                                 return (receiver->*method)(std::forward<Args>(args)...);
                             }});
    }

    template <typename Receiver>
    MulticastCallable(const Receiver* receiver, Result (Receiver::*method)(Args...) const)
    {
        if (receiver == nullptr || method == nullptr)
            return;
        m_entries.push_back({ListenerKey::Of(receiver, method),
                             [receiver, method](Args... args) -> Result {
                                 return (receiver->*method)(std::forward<Args>(args)...);
                             }});
    }

    explicit MulticastCallable(Result (*function)(Args...))
    {
        if (function == nullptr)
            return;
        m_entries.push_back({ListenerKey::Of(nullptr, function), function});
    }

    // A listener with no member function to name it (a lambda): the caller
    // supplies the identity as a receiver and a tag of its choice.
    MulticastCallable(const void* receiver, const void* tag, std::function<Result(Args...)> call)
    {
        if (!call)
            return;
        m_entries.push_back({ListenerKey::Of(receiver, tag), std::move(call)});
    }

    bool empty() const { return m_entries.empty(); }
    const std::vector<Entry>& entries() const { return m_entries; }

    void Append(const MulticastCallable& other)
    {
        m_entries.insert(m_entries.end(), other.m_entries.begin(), other.m_entries.end());
    }

    // Removes every occurrence of other's entry list as a run inside this list.
    void RemoveAll(const MulticastCallable& other)
    {
        const size_t runLength = other.m_entries.size();
        if (runLength == 0)
            return;
        std::vector<Entry> kept;
        kept.reserve(m_entries.size());
        size_t i = 0;
        while (i < m_entries.size()) {
            if (RunMatchesAt(i, other)) {
                i += runLength;
            } else {
                kept.push_back(m_entries[i]);
                ++i;
            }
        }
        m_entries = std::move(kept);
    }

    Result operator()(Args... args) const
    {
        if constexpr (std::is_void_v<Result>) {
            for (const Entry& entry : m_entries)
                entry.call(args...);
        } else {
            Result result{};
            for (const Entry& entry : m_entries)
                result = entry.call(args...);
            return result;
        }
    }

private:
    bool RunMatchesAt(size_t start, const MulticastCallable& other) const
    {
        if (start + other.m_entries.size() > m_entries.size())
            return false;
        for (size_t k = 0; k < other.m_entries.size(); ++k) {
            if (!(m_entries[start + k].key == other.m_entries[k].key))
                return false;
        }
        return true;
    }

    std::vector<Entry> m_entries;
};

// funsig<T1..T5>: listeners with up to five arguments and no result.
template <typename... Args>
using funsig = MulticastCallable<void, Args...>;

// funsigret<T, T1..T5>: listeners returning T.
template <typename Result, typename... Args>
using funsigret = MulticastCallable<Result, Args...>;

}  // namespace Ovrant::Common::Signal
