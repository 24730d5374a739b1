#pragma once
// ObjectPool<T>: idle plain objects (not part of a scene) for reuse. The pool owns its idle
// objects; Pop hands ownership to the caller and Push takes it back, so one object can never be
// idle twice or handed out twice. No template and no tables: each pool stands alone.
//
//   auto pool = ObjectPool<Path>::CreatePool();
//   std::unique_ptr<Path> path = pool->Pop(64);   // constructed as Path(64) when none is idle
//   pool->Push(std::move(path));
// Main thread only.

#include <memory>
#include <utility>
#include <vector>

#include "Halvorn/ObjectPooling/PoolBase.h"

namespace Halvorn::ObjectPooling {

template <class T>
class ObjectPool final : public PoolBase<T> {
public:
    ObjectPool() = default;
    static std::unique_ptr<ObjectPool> CreatePool() { return std::make_unique<ObjectPool>(); }

    /// Makes allocateCount idle objects, each constructed from constructorArgs.
    template <class... A>
    void Allocate(int allocateCount, const A&... constructorArgs) {
        for (int i = 0; i < allocateCount; ++i) CreateInstance(constructorArgs...);
    }

    /// The most recently pushed idle object; a new one from constructorArgs when none is idle.
    template <class... A>
    std::unique_ptr<T> Pop(A&&... constructorArgs) {
        if (_objectPool.empty()) CreateInstance(std::forward<A>(constructorArgs)...);
        std::unique_ptr<T> obj = std::move(_objectPool.back());
        _objectPool.pop_back();
        this->OnInstancePopped.Invoke(obj.get());
        return obj;
    }

    /// Takes an object back (nothing for an empty pointer).
    void Push(std::unique_ptr<T> obj) {
        if (!obj) return;
        T* raw = obj.get();
        _objectPool.push_back(std::move(obj));
        this->OnInstancePushed.Invoke(raw);
    }

    /// Drops every idle object (OnInstanceDisposed sees each before it goes).
    void DisposePool() override {
        while (!_objectPool.empty()) {
            std::unique_ptr<T> obj = std::move(_objectPool.back());
            _objectPool.pop_back();
            this->OnInstanceDisposed.Invoke(obj.get());
        }
        this->OnPoolDisposed.Invoke();
    }

    int PoolObjectsCount() const { return static_cast<int>(_objectPool.size()); }

private:
    template <class... A>
    void CreateInstance(A&&... constructorArgs) {
        _objectPool.push_back(std::make_unique<T>(std::forward<A>(constructorArgs)...));
        this->OnInstanceCreated.Invoke(_objectPool.back().get());
    }

    std::vector<std::unique_ptr<T>> _objectPool;
};

}  // namespace Halvorn::ObjectPooling
