/*
 * Exercises two kinds of object pool and a component that recolours sprites. The polling pool asks
 * its elements whether they are still busy and takes back the finished ones, in one pass on the
 * first Get() of a frame. The spawn pools behind the manager hand out clones by type or by
 * template, which return through a timer, their own call or a call on the manager. Both fixtures
 * load an empty world before they build templates, and time moves when a test steps the world, so
 * reuse and timeouts fall on chosen frames.
 */
#include <gtest/gtest.h>

#include "frame/pool/auto_despawn.h"
#include "frame/pool/colored_particle_system.h"
#include "frame/pool/pool_manager.h"
#include "frame/pool/pool_polling.h"
#include "frame_test_support.h"
#include "support/test_world.h"

using namespace engine;
using testing_world::TestWorld;

namespace frame_test {

// An element in use until the test says it has finished; counts the reclaim passes.
class Worker : public Component {
public:
    // Starts true so that a new element survives the reclaim passes until a test clears the flag.
    bool busy = true;
};

class WorkerPool : public PoolPolling<Worker> {
public:
    using PoolPolling<Worker>::PoolPolling;
    // Counts elements asked, not passes: one pass over two elements adds 2.
    int checks = 0;
    bool IsActive(Worker* worker) override {
        ++checks;
        return worker->busy;
    }
};

}  // namespace frame_test

namespace {

using frame_test::Worker;
using frame_test::WorkerPool;

class PoolPollingTest : public ::testing::Test {
protected:
    PoolPollingTest() {
        world.LoadEmpty();
        templ = GameObject::CreateTemplate("Worker")->AddComponent<Worker>();
    }
    TestWorld world;
    Worker* templ = nullptr;
};

TEST_F(PoolPollingTest, ElementsInUseAreNeverHandedOutTwice) {
    WorkerPool pool(templ);
    Worker* a = pool.Get();
    // The step makes the next Get() the first of a new frame, so a reclaim pass runs while the
    // earlier elements are still busy.
    world.Step();
    Worker* b = pool.Get();
    world.Step();
    Worker* c = pool.Get();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(pool.inuse.size(), 3u);
}

TEST_F(PoolPollingTest, OnePassPerFrameOnTheFirstGet) {
    WorkerPool pool(templ);
    Worker* a = pool.Get();
    Worker* b = pool.Get();
    world.Step();
    a->busy = false;
    // Earlier calls to Get() may have asked elements too, so the checks below use the difference.
    const int before = pool.checks;
    Worker* reused = pool.Get();
    EXPECT_EQ(pool.checks - before, 2);  // one pass over a and b
    EXPECT_EQ(reused, a);
    EXPECT_TRUE(reused->gameObject()->activeSelf());

    // The pass of this frame has already run, so this finished element goes unnoticed and the next
    // Get() has to make a new one.
    reused->busy = false;
    Worker* fresh = pool.Get();
    EXPECT_EQ(pool.checks - before, 2);  // no second pass this frame
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    // These are a, b and the new one; a is finished but counts as in use until a later pass.
    EXPECT_EQ(pool.inuse.size(), 3u);
    // The reclaimed node went back into use rather than a new one.
    EXPECT_TRUE(pool.nodePool.empty());
}

TEST_F(PoolPollingTest, FinishedElementsWaitInactiveInHandOutOrder) {
    WorkerPool pool(templ);
    Worker* a = pool.Get();
    Worker* b = pool.Get();
    Worker* c = pool.Get();
    world.Step();
    a->busy = false;
    c->busy = false;
    // Calling the pass directly leaves the finished elements in the pool, where Get() would have
    // taken one out again.
    pool.CheckInUse();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(c->gameObject()->activeSelf());
    ASSERT_EQ(pool.inuse.size(), 1u);
    EXPECT_EQ(pool.inuse.front().get(), b);
    // One list node is kept for each reclaimed element, here for a and c.
    EXPECT_EQ(pool.nodePool.size(), 2u);
    EXPECT_EQ(pool.pool.front().get(), a);
}

TEST_F(PoolPollingTest, DestroyedElementsAreDroppedInsteadOfHandedOut) {
    WorkerPool pool(templ);
    Worker* a = pool.Get();
    world.Step();
    a->busy = false;
    pool.CheckInUse();
    // The element dies while it waits in the pool, so the pool is left with an entry for a dead
    // object that Get() must skip.
    Destroy(a->gameObject());
    world.Step();
    Worker* next = pool.Get();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(IsAlive(next));
    EXPECT_TRUE(next->gameObject()->activeSelf());
}

class PoolManagerTest : public ::testing::Test {
protected:
    PoolManagerTest() {
        world.LoadEmpty();
        smoke = GameObject::CreateTemplate("Smoke");
        smoke->AddComponent<AutoDespawn>();
        manager = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        manager->poolDestroy = GameObject::Create("SceneFx")->AddComponent<SpawnPool>();
        auto* lasting = GameObject::Create("LastingFx");
        // The pool is added while its object is inactive, so dontDestroyOnLoad is set before the
        // creation call can read it.
        lasting->SetActive(false);
        auto* lastingPool = lasting->AddComponent<SpawnPool>();
        lastingPool->dontDestroyOnLoad = true;
        lasting->SetActive(true);
        manager->poolDontDestroy = lastingPool;
        manager->poolAsset = std::make_shared<PoolAsset>();
        // SmokeFx is the one type with a template; another type, such as Explosion_6, takes the
        // error path.
        manager->poolAsset->poolDataList = {{PoolType::SmokeFx, smoke->transform()}};
    }
    TestWorld world;
    GameObject* smoke = nullptr;
    PoolManager* manager = nullptr;
};

TEST_F(PoolManagerTest, AutoDespawnReturnsAfterARealFifthOfASecondEvenWhenTimeStands) {
    // With the time scale at 0, scaled time stands still, so a timer that used it would never
    // return the clone.
    Time::SetTimeScale(0);
    Transform* clone = manager->SpawnObject(PoolType::SmokeFx);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetComponent<PoolElement>()->pool.get(), manager->poolDestroy.get());
    // The first reading falls at 0.18 s, before the 0.2 s limit, and the second at 0.23 s, after
    // it.
    world.StepSeconds(0.18f);
    EXPECT_TRUE(manager->poolDestroy->IsSpawned(clone));
    EXPECT_TRUE(clone->gameObject()->activeInHierarchy());
    world.StepSeconds(0.05f);
    EXPECT_FALSE(manager->poolDestroy->IsSpawned(clone));
    EXPECT_FALSE(clone->gameObject()->activeInHierarchy());
    EXPECT_EQ(clone->parent(), manager->poolDestroy->transform());

    // Every respawn starts its own fifth of a second.
    Transform* again = manager->SpawnObject(PoolType::SmokeFx);
    EXPECT_EQ(again, clone);
    world.StepSeconds(0.18f);
    EXPECT_TRUE(manager->poolDestroy->IsSpawned(again));
    world.StepSeconds(0.05f);
    EXPECT_FALSE(manager->poolDestroy->IsSpawned(again));
}

TEST_F(PoolManagerTest, EarlyDespawnDoesNotCutTheNextSpawnShort) {
    Transform* clone = manager->SpawnObject(PoolType::SmokeFx);
    world.StepSeconds(0.1f);
    clone->GetComponent<PoolElement>()->DespawnSelf();
    Transform* again = manager->SpawnObject(PoolType::SmokeFx);
    ASSERT_EQ(again, clone);
    // The first spawn's timer would have ended 0.1 s after the respawn. At 0.15 s the clone must
    // still be out, and at 0.25 s its own timer has run out.
    world.StepSeconds(0.15f);
    EXPECT_TRUE(manager->poolDestroy->IsSpawned(again));
    world.StepSeconds(0.1f);
    EXPECT_FALSE(manager->poolDestroy->IsSpawned(again));
}

TEST_F(PoolManagerTest, TypeWithoutATemplateLogsOneErrorNamingIt) {
    EXPECT_EQ(manager->SpawnObject(PoolType::Explosion_6), nullptr);
    EXPECT_EQ(manager->SpawnPoolElement(PoolType::Explosion_6, {}, {}, nullptr), nullptr);
    EXPECT_EQ(world.CountLogged(LogType::Error, "The template of PoolType Explosion_6 is missing"), 2);
    // The two errors counted above are the whole log, so neither call reported anything else.
    EXPECT_EQ(world.console().Captured().size(), 2u);
}

TEST_F(PoolManagerTest, MissingTemplateSpawnsNothing) {
    EXPECT_EQ(manager->SpawnObject(static_cast<Transform*>(nullptr)), nullptr);
    EXPECT_EQ(manager->SpawnDontDestroy(nullptr), nullptr);
    EXPECT_EQ(world.CountLogged(LogType::Error, "Cannot spawn: the template is missing"), 2);
}

TEST_F(PoolManagerTest, ClonesTheScenePoolDoesNotHoldAreOnlyDeactivated) {
    Transform* lasting = manager->SpawnDontDestroy(smoke->transform());
    ASSERT_NE(lasting, nullptr);
    EXPECT_EQ(lasting->GetComponent<PoolElement>()->pool.get(), manager->poolDontDestroy.get());
    manager->DespawnObject(lasting);
    EXPECT_FALSE(lasting->gameObject()->activeSelf());
    // The manager's despawn switched the clone off, but its own pool still lists it as spawned and
    // so does not treat it as free.
    EXPECT_TRUE(manager->poolDontDestroy->IsSpawned(lasting));
}

TEST_F(PoolManagerTest, UnpooledElementDestroysItself) {
    auto* loose = GameObject::Create("Loose")->AddComponent<PoolElement>();
    // No pool was set on this element, so there is nowhere to return to and the object is
    // destroyed instead.
    loose->DespawnSelf();
    world.Step();
    EXPECT_EQ(world.Find("Loose"), nullptr);
}

TEST_F(PoolManagerTest, PositionedSpawnPlacesTheCloneUnderItsParent) {
    auto* parent = GameObject::Create("Parent")->transform();
    PoolElement* element =
        manager->SpawnPoolElement(PoolType::SmokeFx, {1, 2, 0}, Quaternion::identity(), parent);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->transform()->parent(), parent);
    EXPECT_EQ(element->transform()->position(), Vector3(1, 2, 0));
    // The clone sits under a foreign parent, not under the pool, and the call must reach it all
    // the same.
    manager->DeSpawnAll();
    EXPECT_FALSE(element->gameObject()->activeSelf());
}

TEST(ColoredParticleSystemTest, RecoloursEverySplash) {
    TestWorld world;
    world.LoadEmpty();
    auto* splash = GameObject::Create("Splash")->AddComponent<ColoredParticleSystem>();
    auto* a = GameObject::Create("A", splash->transform())->AddComponent<SpriteRenderer>();
    auto* b = GameObject::Create("B", splash->transform())->AddComponent<SpriteRenderer>();
    // Two entries show that the colour does not stop at the first renderer.
    splash->splash_PSList = {a, b};
    splash->SetColor(Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(a->color, Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(b->color, Color(0.2f, 0.4f, 0.6f, 1));
}

}  // namespace
