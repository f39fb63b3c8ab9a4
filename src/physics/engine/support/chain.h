#pragma once

template <class T>
class Chain;

/// Base of everything that can be in a `Chain`. An item is in one chain at most and can leave it without a search.
template <class T>
class ChainLink {
public:
    ChainLink(const ChainLink&) = delete;
    ChainLink& operator=(const ChainLink&) = delete;

    T* NextInChain() const { return static_cast<T*>(next_); }

    /// Does nothing if the item is in no chain.
    void LeaveChain() {
        if (!link_) return;
        *link_ = next_;
        if (next_) next_->link_ = link_;
        next_ = nullptr;
        link_ = nullptr;
    }

protected:
    ChainLink() = default;
    ~ChainLink() { LeaveChain(); }

private:
    friend class Chain<T>;

    ChainLink* next_ = nullptr;
    ChainLink** link_ = nullptr;  ///< The pointer that points at this item.
};

/// A list that is threaded through its items and grows at the front. It does not own them.
template <class T>
class Chain {
public:
    class Iterator {
    public:
        explicit Iterator(T* item) : item_(item) {}
        T& operator*() const { return *item_; }
        void operator++() { item_ = item_->NextInChain(); }
        bool operator==(const Iterator&) const = default;

    private:
        T* item_;
    };

    Chain() = default;
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;

    T* Front() const { return static_cast<T*>(head_); }

    /// Takes the item out of the chain that it was in, which may be this one.
    void PushFront(ChainLink<T>& item) {
        item.LeaveChain();
        item.next_ = head_;
        item.link_ = &head_;
        if (head_) head_->link_ = &item.next_;
        head_ = &item;
    }

    Iterator begin() const { return Iterator(Front()); }
    Iterator end() const { return Iterator(nullptr); }

private:
    ChainLink<T>* head_ = nullptr;
};
