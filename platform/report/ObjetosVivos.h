#pragma once
// The live objects of one class that travel as numbers: their handle is the
// address as an integer, the form the plug-in frame and the definitions'
// script functions pass. A handle is looked up here before anything reads
// it, so a number that is no live object of the class (made up, stale, of
// another class) answers null and is never dereferenced.
//
// Each registry is built on first use and never destroyed: objects may die
// during exit, after static destructors have run.
#include <cstdint>
#include <mutex>
#include <unordered_set>

namespace krw {

template <class T>
class TObjetosVivos {
 public:
  static TObjetosVivos& Registro() {
    static auto* r = new TObjetosVivos;
    return *r;
  }
  void Registrar(const T* o) {
    std::lock_guard g(FTrava);
    FEnderecos.insert(reinterpret_cast<intptr_t>(o));
  }
  void Retirar(const T* o) {
    std::lock_guard g(FTrava);
    FEnderecos.erase(reinterpret_cast<intptr_t>(o));
  }
  T* Buscar(intptr_t handle) const {
    std::lock_guard g(FTrava);
    return FEnderecos.count(handle) ? reinterpret_cast<T*>(handle) : nullptr;
  }
  // The first live object for which pred holds (asked under the lock, so
  // none dies while it is asked).
  template <class P>
  T* Primeiro(P pred) const {
    std::lock_guard g(FTrava);
    for (intptr_t e : FEnderecos)
      if (auto* o = reinterpret_cast<T*>(e); pred(*o)) return o;
    return nullptr;
  }

 private:
  mutable std::mutex FTrava;
  std::unordered_set<intptr_t> FEnderecos;
};

}  // namespace krw
