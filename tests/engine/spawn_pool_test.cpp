/*
 * Checks that a spawn pool hands out instances of a template, takes them back inactive and reuses
 * them. The fixture prepares a Coin template carrying a SpawnProbe, so each instance counts the
 * messages it gets, and a pool named Coins set away from the origin. Most cases spawn, despawn and
 * spawn again, then compare pointers to tell a reused instance from a new one. A parameterised
 * fixture derived from it loads the second, empty scene to see whether a pool outlives its own.
 */
#include "platform/spawn_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/test_world.h"

namespace engine {
namespace {

// Counts the pool's messages and notes what the instance looked like when each arrived.
class SpawnProbe : public Component {
public:
    int spawns = 0;
    int despawns = 0;
    bool activeAtDespawn = false;
    Vector3 positionAtSpawn;

    void Awake() override {
        // Registering in Awake binds each instance's handlers to its own probe.
        RegisterMessage("OnSpawned", [this](const std::any&) {
            ++spawns;
            // Read while the message is handled, so it shows whether the instance was placed
            // before being told.
            positionAtSpawn = transform()->position();
        });
        RegisterMessage("OnDespawned", [this](const std::any&) {
            ++despawns;
            activeAtDespawn = gameObject()->activeInHierarchy();
        });
    }
};

class SpawnPoolTest : public ::testing::Test {
protected:
    SpawnPoolTest() : world({{"First", [] {}}, {"Second", [] {}}}) {
        world.Load("First");
        GameObject* coin = GameObject::CreateTemplate("Coin");
        coin->AddComponent<SpawnProbe>();
        // Position and scale differ from the defaults, so a reset to the template's values can be
        // told from a reset to zero and one.
        coin->transform()->SetLocalPosition({1, 2, 3});
        coin->transform()->SetLocalScale({2, 2, 2});
        templ = coin->transform();
        pool = GameObject::Create("Pool")->AddComponent<SpawnPool>();
        // The name appears in the pool's messages, as in "SpawnPool Coins: ...".
        pool->poolName = "Coins";
        pool->transform()->SetPosition({10, 0, 0});
    }
    static SpawnProbe* Probe(Transform* instance) {
        return instance->gameObject()->GetComponent<SpawnProbe>();
    }

    testing_world::TestWorld world;
    Transform* templ = nullptr;
    SpawnPool* pool = nullptr;
};

TEST_F(SpawnPoolTest, DespawnedInstancesAreReusedForTheirOwnTemplate) {
    Transform* first = pool->Spawn(templ);
    ASSERT_NE(first, nullptr);
    Transform* second = pool->Spawn(templ);
    // The first instance is still out, so the pool has to make another.
    EXPECT_NE(second, first);
    EXPECT_TRUE(pool->IsSpawned(first));

    pool->Despawn(first);
    EXPECT_FALSE(pool->IsSpawned(first));
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->parent(), pool->group());

    GameObject* gem = GameObject::CreateTemplate("Gem");
    Transform* other = pool->Spawn(gem->transform());
    // The first coin is free at this point, but it came from another template and must not be
    // handed out as a gem.
    EXPECT_NE(other, first);

    Transform* again = pool->Spawn(templ);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(pool->IsSpawned(again));
    EXPECT_TRUE(again->gameObject()->activeInHierarchy());
}

TEST_F(SpawnPoolTest, SpawnedAndDespawnedMessagesArriveWhileTheInstanceIsActive) {
    Transform* coin = pool->Spawn(templ);
    SpawnProbe* probe = Probe(coin);
    EXPECT_EQ(probe->spawns, 1);

    pool->Despawn(coin);
    EXPECT_EQ(probe->despawns, 1);
    EXPECT_TRUE(probe->activeAtDespawn);

    // The pool reuses the only free coin, so the same probe goes on counting and reaches 2.
    pool->Spawn(templ, {0, 5, 0}, Quaternion::identity());
    EXPECT_EQ(probe->spawns, 2);
    EXPECT_EQ(probe->positionAtSpawn, Vector3(0, 5, 0));
}

TEST_F(SpawnPoolTest, PlacesInstancesUnderTheGivenParentOrThePool) {
    Transform* shelf = GameObject::Create("Shelf")->transform();
    // With the shelf at y -4, a world position of (3, 3, 3) is (3, 7, 3) in the shelf's space, so
    // the check below tells the two apart.
    shelf->SetPosition({0, -4, 0});
    const Quaternion turned = Quaternion::Euler(0, 90, 0);

    Transform* loose = pool->Spawn(templ);
    EXPECT_EQ(loose->parent(), pool->group());
    // Spawned without a position, the instance takes the template's values as local ones.
    EXPECT_EQ(loose->localPosition(), Vector3(1, 2, 3));

    Transform* placed = pool->Spawn(templ, {3, 3, 3}, turned, shelf);
    EXPECT_EQ(placed->parent(), shelf);
    EXPECT_EQ(placed->position(), Vector3(3, 3, 3));
    EXPECT_NEAR(Quaternion::Angle(placed->rotation(), turned), 0, 0.1f);

    // Reused, it is placed afresh: nothing of its last outing sticks.
    placed->SetLocalScale({9, 9, 9});
    pool->Despawn(placed);
    EXPECT_EQ(placed->parent(), pool->group());
    // Going back under the pool changes the parent but keeps the world position.
    EXPECT_EQ(placed->position(), Vector3(3, 3, 3));
    Transform* reused = pool->Spawn(templ);
    ASSERT_EQ(reused, placed);
    EXPECT_EQ(reused->parent(), pool->group());
    EXPECT_EQ(reused->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(reused->localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(Quaternion::Angle(reused->localRotation(), Quaternion::identity()), 0, 0.1f);
}

TEST_F(SpawnPoolTest, UiInstancesKeepTheTemplatesPlaceRelativeToTheirAnchors) {
    GameObject* card = GameObject::CreateTemplate("Card", true);
    RectTransform* cardRect = card->transform()->asRect();
    // Both anchors sit at the parent's top left corner, and the anchored position (40, -25) is
    // measured from there.
    cardRect->anchorMin = cardRect->anchorMax = {0, 1};
    cardRect->SetAnchoredPosition({40, -25});
    GameObject* panel = GameObject::CreateUI("Panel");
    panel->transform()->asRect()->sizeDelta = {800, 600};
    auto* uiPool = panel->AddComponent<SpawnPool>();

    Transform* first = uiPool->Spawn(card->transform());
    EXPECT_EQ(first->asRect()->anchoredPosition(), Vector2(40, -25));
    // Moved away before it is returned, so the next spawn has to restore the template's anchored
    // position.
    first->asRect()->SetAnchoredPosition({300, -300});
    uiPool->Despawn(first);
    Transform* again = uiPool->Spawn(card->transform());
    ASSERT_EQ(again, first);
    EXPECT_EQ(again->asRect()->anchoredPosition(), Vector2(40, -25));
}

TEST_F(SpawnPoolTest, DespawningWhatThePoolDidNotSpawnOnlyWarns) {
    Transform* stranger = GameObject::Create("Stranger")->transform();
    SpawnPool* otherPool = GameObject::Create("Others")->AddComponent<SpawnPool>();
    Transform* theirs = otherPool->Spawn(templ);
    Transform* ours = pool->Spawn(templ);
    pool->Despawn(ours);
    // Forgets earlier output, so that the warnings counted below come from the four calls that
    // follow.
    Console::Instance().ClearCaptured();

    pool->Despawn(stranger);
    pool->Despawn(theirs);
    pool->Despawn(ours);
    pool->Despawn(nullptr);

    EXPECT_EQ(world.CountLogged(LogType::Warning, "SpawnPool Coins: Stranger was not spawned by this pool"),
              1);
    const auto captured = Console::Instance().Captured();
    // One warning for each call: a stranger, another pool's instance, one already returned, and
    // null.
    EXPECT_EQ(std::count_if(captured.begin(), captured.end(),
                            [](const LogEntry& line) { return line.type == LogType::Warning; }),
              4);
    EXPECT_TRUE(stranger->gameObject()->activeSelf());
    EXPECT_EQ(stranger->parent(), nullptr);
    EXPECT_TRUE(otherPool->IsSpawned(theirs));
    // The second return of the same instance sends it no further message.
    EXPECT_EQ(Probe(ours)->despawns, 1);
}

TEST_F(SpawnPoolTest, NullTemplateLogsAnErrorAndSpawnsNothing) {
    EXPECT_EQ(pool->Spawn(nullptr), nullptr);
    EXPECT_EQ(world.CountLogged(LogType::Error, "SpawnPool Coins: cannot spawn a null template"), 1);
    EXPECT_EQ(pool->group()->childCount(), 0);
}

TEST_F(SpawnPoolTest, DespawnAllFreesEveryInstanceForReuse) {
    std::vector<Transform*> coins{pool->Spawn(templ), pool->Spawn(templ), pool->Spawn(templ)};
    pool->DespawnAll();
    for (Transform* coin : coins) {
        EXPECT_FALSE(pool->IsSpawned(coin));
        EXPECT_FALSE(coin->gameObject()->activeSelf());
        EXPECT_EQ(Probe(coin)->despawns, 1);
    }
    for (int i = 0; i < 3; ++i) {
        Transform* reused = pool->Spawn(templ);
        // The order of reuse is left open; each one only has to be among the returned coins.
        EXPECT_NE(std::find(coins.begin(), coins.end(), reused), coins.end());
    }
    // Still three children, so the second round of spawns made nothing new.
    EXPECT_EQ(pool->group()->childCount(), 3);
}

TEST_F(SpawnPoolTest, InstancesDestroyedElsewhereAreForgottenSilently) {
    // A Ref reads as empty once its object is destroyed, which a raw pointer cannot show. The
    // survivor is never destroyed, so a plain pointer will do.
    Ref<Transform> spawned = pool->Spawn(templ);
    Transform* survivor = pool->Spawn(templ);
    Ref<Transform> waiting = pool->Spawn(templ);
    pool->Despawn(survivor);
    pool->Despawn(waiting);
    Object::Destroy(spawned->gameObject());
    Object::Destroy(waiting->gameObject());
    // The destruction has taken effect by the end of this step. By then the pool has lost one
    // instance that was out and one that was free.
    world.Step();
    ASSERT_FALSE(spawned);
    ASSERT_FALSE(waiting);
    Console::Instance().ClearCaptured();

    pool->DespawnAll();
    // Of the two instances returned, one is gone, so the pool must pass over it and give out the
    // survivor.
    EXPECT_EQ(pool->Spawn(templ), survivor);
    Transform* fresh = pool->Spawn(templ);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, survivor);
    EXPECT_TRUE(fresh->gameObject()->activeInHierarchy());
    // A count of 1 confirms a new instance, since the survivor has been spawned before.
    EXPECT_EQ(Probe(fresh)->spawns, 1);
    EXPECT_TRUE(Console::Instance().Captured().empty());
}

class SpawnPoolSceneLoadTest : public SpawnPoolTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SpawnPoolSceneLoadTest, SurvivesASceneLoadOnlyWhenAskedTo) {
    GameObject* object = GameObject::Create("Keeper");
    // The object stays inactive while the pool is added, so dontDestroyOnLoad is set before the
    // pool first becomes active.
    object->SetActive(false);
    auto* keeper = object->AddComponent<SpawnPool>();
    keeper->dontDestroyOnLoad = GetParam();
    object->SetActive(true);
    // Both are held by Ref because the load destroys them when the parameter is false.
    Ref<SpawnPool> kept = keeper;
    Ref<Transform> held = keeper->Spawn(templ);

    world.Load("Second");

    EXPECT_EQ(static_cast<bool>(kept), GetParam());
    EXPECT_EQ(static_cast<bool>(held), GetParam());
    if (GetParam()) {
        EXPECT_TRUE(kept->IsSpawned(held));
    }
}

INSTANTIATE_TEST_SUITE_P(Setting, SpawnPoolSceneLoadTest, ::testing::Bool());

}  // namespace
}  // namespace engine
