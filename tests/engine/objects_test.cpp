/*
 * Exercises the engine's object model against a world that the fixture loads empty before each
 * test: references to destroyed targets, cloning, dormant templates, lookups, hierarchy queries
 * and messages. Two small components act as probes, one carrying references and an awake counter
 * to compare between source and clone, the other an empty type to search for. Destroy and
 * RemoveComponent are followed by a world step before the tests check that the target is gone.
 */
#include <gtest/gtest.h>

#include "support/test_world.h"

using namespace engine;
using testing_world::TestWorld;

namespace {

class Holder : public Component {
public:
    // The clone test points this at a child of the source and `outside` at an unrelated object,
    // which separates remapped references from kept ones.
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    Ref<Holder> self;
    // References held in a container have to be remapped element by element too.
    std::vector<Ref<Transform>> list;
    int value = 7;
    // Copied by Instantiate like any other field, so a clone counts on from its source's number.
    int awakes = 0;
    void Awake() override { ++awakes; }
};

class Marker : public Component {};

class ObjectsTest : public ::testing::Test {
protected:
    void SetUp() override { world.LoadEmpty(); }
    TestWorld world;
};

TEST_F(ObjectsTest, RefReadsNullOnceTheTargetIsDestroyed) {
    auto* a = GameObject::Create("a");
    auto* marker = a->AddComponent<Marker>();
    Ref<GameObject> object = a;
    Ref<Component> component = marker;
    // Yields marker only while component resolves, so copy starts out non-null and its later null
    // is a real change.
    Ref<Marker> copy = component.get() ? marker : nullptr;
    Destroy(a);
    world.Step();
    EXPECT_FALSE(object);
    EXPECT_EQ(component.get(), nullptr);
    EXPECT_TRUE(copy == nullptr);
}

TEST_F(ObjectsTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
    auto* outsider = GameObject::Create("outsider");
    auto* source = GameObject::Create("source");
    auto* child = GameObject::Create("child", source->transform());
    auto* holder = source->AddComponent<Holder>();
    holder->inside = child;
    holder->outside = outsider;
    holder->self = holder;
    holder->list = {child->transform(), outsider->transform()};
    holder->value = 42;
    source->tag = "Thing";

    auto* copy = Instantiate(source);
    ASSERT_NE(copy, source);
    auto* copied = copy->GetComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->value, 42);
    EXPECT_EQ(copy->tag, "Thing");
    EXPECT_EQ(copied->awakes, holder->awakes + 1) << "a copy is created at once, with the copied count";
    ASSERT_EQ(copy->transform()->childCount(), 1);
    GameObject* copiedChild = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(copied->inside.get(), copiedChild);
    EXPECT_EQ(copied->outside.get(), outsider);
    EXPECT_EQ(copied->self.get(), copied);
    EXPECT_EQ(copied->list[0].get(), copiedChild->transform());
    EXPECT_EQ(copied->list[1].get(), outsider->transform());
    EXPECT_EQ(holder->inside.get(), child) << "the original is untouched";
}

TEST_F(ObjectsTest, TemplatesStayDormantAndOutOfLookups) {
    auto* templ = GameObject::CreateTemplate("Shape");
    templ->transform()->SetLocalPosition({1, 2, 3});
    templ->transform()->SetLocalScale({2, 2, 2});
    auto* holder = templ->AddComponent<Holder>();
    holder->value = 5;
    // Adding a component to a template does not run Awake; an awake here would also be copied into
    // each clone.
    EXPECT_EQ(holder->awakes, 0);
    EXPECT_EQ(GameObject::Find("Shape"), nullptr);
    EXPECT_EQ(FindObjectOfType<Holder>(), nullptr);

    auto* parent = GameObject::Create("parent");
    auto* copy = Instantiate(templ, parent->transform());
    copy->name = "Shape-7";
    // The template's 0 is copied, then the clone's own Awake makes it 1.
    EXPECT_EQ(copy->GetComponent<Holder>()->awakes, 1);
    EXPECT_EQ(copy->GetComponent<Holder>()->value, 5);
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(1, 2, 3))
        << "the template's local placement is kept";
    EXPECT_EQ(copy->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(holder->gameObject() == templ);
    EXPECT_EQ(GameObject::Find("parent/Shape-7"), copy);
    EXPECT_EQ(holder->awakes, 0);
}

TEST_F(ObjectsTest, InstantiateComponentReturnsTheCopysComponent) {
    auto* source = GameObject::Create("source");
    auto* holder = source->AddComponent<Holder>();
    // Given a component, Instantiate clones the whole object and returns the matching component of
    // the clone, already placed.
    Holder* copied = Instantiate(holder, Vector3(1, 2, 3), Quaternion::identity());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, holder);
    EXPECT_EQ(copied->transform()->position(), Vector3(1, 2, 3));
}

TEST_F(ObjectsTest, LookupsSeeOnlyActiveObjects) {
    auto* a = GameObject::Create("a");
    a->tag = "MainCamera";
    a->AddComponent<Marker>();
    auto* b = GameObject::Create("b", a->transform());
    b->AddComponent<Marker>();
    EXPECT_EQ(GameObject::Find("b"), b);
    EXPECT_EQ(GameObject::Find("a/b"), b);
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), a);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
    // Only a is switched off, yet b disappears from the lookups as well: activity is inherited
    // from the parent.
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), nullptr);
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(a->transform()->Find("b"), b->transform()) << "a transform finds its inactive children";
}

TEST_F(ObjectsTest, ComponentQueriesWalkTheHierarchy) {
    auto* root = GameObject::Create("root");
    root->AddComponent<Holder>();
    auto* mid = GameObject::Create("mid", root->transform());
    auto* leaf = GameObject::Create("leaf", mid->transform());
    auto* marker = leaf->AddComponent<Marker>();
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), marker);
    EXPECT_EQ(leaf->GetComponentInParent<Holder>(), root->GetComponent<Holder>());
    leaf->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    // Passing true includes inactive objects; without it the switched-off leaf is skipped.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), marker);
    EXPECT_TRUE(leaf->RemoveComponent<Marker>());
    world.Step();
    EXPECT_EQ(leaf->GetComponent<Marker>(), nullptr);
}

TEST_F(ObjectsTest, SendMessageReachesEveryRegisteredComponent) {
    class Listener : public Component {
    public:
        std::vector<int> heard;
        void Awake() override {
            // Each instance registers its own handler on waking. The any_cast throws for an
            // argument that is not an int, so senders of this message must pass one.
            RegisterMessage("OnChangeGroup",
                            [this](const std::any& arg) { heard.push_back(std::any_cast<int>(arg)); });
        }
    };
    auto* object = GameObject::Create("holder");
    auto* one = object->AddComponent<Listener>();
    auto* two = object->AddComponent<Listener>();
    // Registers no handler, so the message has to pass over it without harm to the others.
    object->AddComponent<Marker>();
    object->SendMessage("OnChangeGroup", 3);
    // A name nobody registered is ignored; a stray delivery would show up as an extra 1 in heard.
    object->SendMessage("Unknown", 1);
    EXPECT_EQ(one->heard, std::vector<int>{3});
    EXPECT_EQ(two->heard, std::vector<int>{3});
    object->SetActive(false);
    object->SendMessage("OnChangeGroup", 4);
    EXPECT_EQ(one->heard, std::vector<int>{3}) << "inactive objects receive nothing";
}

}  // namespace
