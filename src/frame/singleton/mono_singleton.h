#pragma once
// The base of the frame's services: one live instance per type, found in the loaded scenes or
// made on first use, with Initiate() run once for the instance that wins.

#include <string>
#include <typeinfo>

#include "frame/utility/type_name.h"
#include "platform/engine.h"

template <class T>
class MonoSingleton : public engine::Component {
public:
    static inline engine::Ref<T> m_Instance;

    static T* Instance() {
        static_cast<void>(instanceReset_);
        if (m_Instance) return m_Instance.get();
        m_Instance = engine::FindObjectOfType<T>();
        if (!m_Instance) {
            const std::string typeName = BareTypeName(typeid(T));
            engine::Debug::LogWarning("No instance of " + typeName + ", a temporary one is created.");
            // Built inactive, so its creation call finds itself already stored and Initiate()
            // runs once, below, rather than from both places.
            auto* holder = engine::GameObject::Create("Temp Instance of " + typeName);
            holder->SetActive(false);
            m_Instance = holder->AddComponent<T>();
            holder->SetActive(true);
            if (!m_Instance) {
                engine::Debug::LogError("Problem during the creation of " + typeName);
                return nullptr;
            }
        }
        m_Instance->Initiate();
        return m_Instance.get();
    }

    virtual void Initiate() {}

    void Awake() override {
        static_cast<void>(instanceReset_);
        if (m_Instance) {
            if (m_Instance.get() != this) {
                engine::Debug::LogError("Another instance of " + BareTypeName(typeid(*this)) +
                                        " is already exist! Destroying self...");
                engine::Destroy(gameObject());
            }
            return;
        }
        m_Instance = dynamic_cast<T*>(this);
        Initiate();
    }

    void OnApplicationQuit() override { m_Instance = nullptr; }

private:
    // Each World starts without an instance. A template's static is made only where it is named,
    // hence the mentions above, which make one registration per singleton type.
    static inline const engine::StaticReset instanceReset_{[] { m_Instance = nullptr; }};
};
