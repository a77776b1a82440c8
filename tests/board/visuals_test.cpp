/*
 * Checks how monsters, tiles, drag marks and the ground are put together from model parts, and how
 * faulty model files are reported. A monster's model is the parts from its form's JSON file
 * followed by a badge for its stars; a part may name a node of the object, and then it moves with
 * that node. VisualsTest uses the full board with the shipped assets, while BrokenModelTest writes
 * its own files to a temporary folder. Positions are read from the matrices that
 * mg::ModelBuilder::PartMatrices computes, so nothing has to be drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "BoardFixture.h"
#include "board/BoardMonsters.h"
#include "board/BoardVisuals.h"
#include "platform/ModelBuilder.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "support/RunGame.h"

namespace {

class VisualsTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    Build(/*hud=*/true);
  }

  // A null from Create is passed on, so the calling test can assert on it instead of crashing
  // here.
  mg::GameObject* Make(int32_t form) {
    mg::GameObject* go = BoardMonsters::Create(form, {0, 0, 0}, BoardMonsters::kPlayerTeam);
    if (go) go->SetActive(true);
    return go;
  }

  // Reads the parts of the file alone, without the badge that a created monster carries, so tests
  // can tell the two apart.
  static mg::ModelDesc FileModel(int32_t form) {
    mg::ModelDesc model;
    std::string error;
    EXPECT_TRUE(BoardVisuals::LoadModel(mg::Resources(MERGELING_ASSETS_DIR), form, &model, &error)) << error;
    return model;
  }
};

// The colour that covers the most of a model: what the eye takes in first.
mg::Color DominantColor(const mg::ModelDesc& model) {
  constexpr float kPi = 3.14159265f;
  // Volumes of the unit shapes.
  const float unit[] = {1.0f, kPi / 6, kPi / 12, kPi / 4 + kPi / 6, kPi / 4};
  std::map<std::tuple<float, float, float>, float> weight;
  // Weights add up per exact colour, so several small parts can outweigh one large part. The
  // absolute value keeps a mirrored part, with a negative scale, from subtracting.
  for (const mg::ModelPart& p : model.parts)
    weight[{p.color.r, p.color.g, p.color.b}] +=
        unit[static_cast<int>(p.shape)] * std::abs(p.scale.x * p.scale.y * p.scale.z);
  // The comparison is strict, so on a tie the first colour in the map's order wins and the result
  // does not depend on the order of the parts.
  auto best = weight.begin();
  for (auto it = weight.begin(); it != weight.end(); ++it)
    if (it->second > best->second) best = it;
  auto [r, g, b] = best->first;
  return {r, g, b};
}

// Straight-line distance over red, green and blue; alpha plays no part. Two colours that differ by
// 0.3 in one channel only are 0.3 apart.
float ColorDistance(mg::Color a, mg::Color b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// The last column of the matrix holds the translation, which is where the part's own centre ends
// up.
mg::Vec3 Origin(const mg::Mat4& m) { return {m(0, 3), m(1, 3), m(2, 3)}; }

// A missing name fails the test but still returns an index, so the caller runs on and can report
// its other checks.
size_t PartIndex(const mg::ModelDesc& model, const std::string& name) {
  for (size_t i = 0; i < model.parts.size(); ++i)
    if (model.parts[i].name == name) return i;
  ADD_FAILURE() << "no part " << name;
  return 0;
}

int BadgeStuds(const std::vector<mg::ModelPart>& badge) {
  int n = 0;
  for (const mg::ModelPart& p : badge) n += p.name == "badgeStud";
  return n;
}

// ---- Monster models ----

TEST_F(VisualsTest, EveryFormWearsItsOwnModelWithinThePartBudget) {
  std::string error;
  ASSERT_TRUE(BoardVisuals::ValidateModels(Content(), MERGELING_ASSETS_DIR, &error)) << error;
  const int errorsBefore = mg::Log::Count(mg::LogLevel::Error);
  for (const auto& [form, config] : Content().monsterConfigs) {
    SCOPED_TRACE(form);
    mg::GameObject* go = Make(form);
    ASSERT_NE(go, nullptr);
    auto* model = go->GetComponent<mg::ModelDesc>();
    ASSERT_NE(model, nullptr);
    const mg::ModelDesc file = FileModel(form);
    // The budget covers the file's parts and the badge together.
    ASSERT_LE(model->parts.size(), static_cast<size_t>(BoardVisuals::kMaxParts));
    // The file's parts first, then the badge of the form's stars.
    ASSERT_EQ(model->parts.size(), file.parts.size() + BoardVisuals::StarBadge(config.starNumber).size());
    for (size_t i = 0; i < file.parts.size(); ++i) EXPECT_EQ(model->parts[i].name, file.parts[i].name);
    EXPECT_GT(model->shadowRadius, 0.0f);
  }
  EXPECT_EQ(mg::Log::Count(mg::LogLevel::Error), errorsBefore) << mg::Log::LastLine();
}

TEST_F(VisualsTest, NeighbouringFormsOfALineLookDifferent) {
  int pairs = 0;
  for (const auto& [form, config] : Content().monsterConfigs) {
    // A form with -1 ends its line and has no neighbour to compare with.
    if (config.nextFormId == -1) continue;
    SCOPED_TRACE(std::to_string(form) + " -> " + std::to_string(config.nextFormId));
    const mg::Color a = DominantColor(FileModel(form));
    const mg::Color b = DominantColor(FileModel(config.nextFormId));
    EXPECT_GT(ColorDistance(a, b), 0.2f) << "the main colours are too close to tell apart";
    // The badge tells them apart too: more studs, or a plate of the next band.
    const auto badgeA = BoardVisuals::StarBadge(config.starNumber);
    const auto badgeB = BoardVisuals::StarBadge(Config(config.nextFormId).starNumber);
    // From 3 to 4 stars the studs drop from three to one. Where the counts are equal, as for 1 and
    // 4 stars, the plate's colour has to differ.
    EXPECT_TRUE(BadgeStuds(badgeA) != BadgeStuds(badgeB) || !(badgeA[0].color == badgeB[0].color));
    ++pairs;
  }
  // Without this the test would pass with nothing compared if the forms lost their links.
  EXPECT_GE(pairs, 20);
}

TEST(StarBadgeTest, StudsCountWithinABandAndThePlateMarksTheBand) {
  struct Case {
    int32_t stars;
    int studs;
    int band;  // the plate's colour matches this case's band
  };
  // Three star numbers share a band: the studs are (stars - 1) % 3 + 1 and the band is (stars - 1)
  // / 3. So 7 stars give one stud in band 2, and 12 give three studs in band 3.
  const Case cases[] = {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 1, 1}, {6, 3, 1}, {7, 1, 2}, {10, 1, 3}, {12, 3, 3}};
  std::map<int, mg::Color> bandColor;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    const auto badge = BoardVisuals::StarBadge(c.stars);
    ASSERT_LE(badge.size(), static_cast<size_t>(BoardVisuals::kBadgeParts));
    EXPECT_EQ(badge[0].name, "badgePlate");
    EXPECT_EQ(BadgeStuds(badge), c.studs);
    // The first case of a band records its colour; emplace leaves that entry alone for later
    // cases, which are then compared with it.
    auto [it, fresh] = bandColor.emplace(c.band, badge[0].color);
    if (!fresh) {
      EXPECT_EQ(it->second, badge[0].color);
    }
    // Studs sit on the plate's back half, where the home camera sees them.
    for (size_t i = 1; i < badge.size(); ++i) EXPECT_LT(badge[i].position.z, 0.0f);
  }
  std::set<std::tuple<float, float, float>> distinct;
  for (const auto& [band, color] : bandColor) distinct.insert({color.r, color.g, color.b});
  EXPECT_EQ(distinct.size(), bandColor.size()) << "two bands share a plate colour";
  // Out-of-range star numbers still get a badge.
  EXPECT_EQ(BadgeStuds(BoardVisuals::StarBadge(0)), 1);
  // By the division 40 stars would fall in band 13; the badge is expected to stay with the colour
  // of the highest band tested, 3.
  EXPECT_EQ(BoardVisuals::StarBadge(40)[0].color, bandColor[3]);
}

TEST_F(VisualsTest, PartsFollowTheNodesTheClipsMove) {
  for (const auto& [form, config] : Content().monsterConfigs) {
    SCOPED_TRACE(form);
    mg::GameObject* go = Make(form);
    ASSERT_NE(go, nullptr);
    for (const mg::ModelPart& p : go->GetComponent<mg::ModelDesc>()->parts)
      if (!p.bone.empty()) {
        EXPECT_NE(go->transform().Find(p.bone), nullptr) << p.name << " on " << p.bone;
      }
  }

  // A swing of the weapon hand carries the weapon and leaves the base where it is.
  mg::GameObject* go = Make(23);
  ASSERT_NE(go, nullptr);
  const mg::ModelDesc& model = *go->GetComponent<mg::ModelDesc>();
  const size_t blade = PartIndex(model, "blade");
  const size_t head = PartIndex(model, "helmet");
  const size_t plate = PartIndex(model, "badgePlate");
  ASSERT_EQ(model.parts[blade].bone, "Body/WeaponHand");
  std::vector<mg::Mat4> before, after;
  // The matrices reflect the pose at the time of the call, so this one must come before the nodes
  // are moved.
  mg::ModelBuilder::PartMatrices(model, &before);
  mg::Transform* hand = go->transform().Find("Body/WeaponHand");
  hand->localRotation = mg::Quat::Euler({-90, 0, 0});
  // The lift moves all that hangs below Body, the hand included, while the badge plate must not
  // follow. That is why the hand's position is read only after it.
  go->transform().Find("Body")->localPosition += mg::Vec3{0, 0.2f, 0};
  mg::ModelBuilder::PartMatrices(model, &after);

  const mg::Vec3 handAt = hand->position();
  // The blade points along the hand's turned up axis: now forward, not up.
  const mg::Vec3 bladeDir = Origin(after[blade]) - handAt;
  EXPECT_GT(std::abs(bladeDir.z), std::abs(bladeDir.y));
  // The lift is 0.2 in the monster's local units, so in the world the helmet rises by 0.2 times
  // the monster's scale.
  EXPECT_NEAR(Origin(after[head]).y - Origin(before[head]).y, 0.2f * go->transform().lossyScale().y, 1e-4f);
  EXPECT_LT(mg::Distance(Origin(after[plate]), Origin(before[plate])), 1e-5f);
}

TEST_F(VisualsTest, FadingTheUnitFadesItsModel) {
  mg::GameObject* go = Make(0);
  ASSERT_NE(go, nullptr);
  auto* unit = go->GetComponent<MonsterBase>();
  ASSERT_NE(unit, nullptr);
  // The opacity is read below without running a frame, so a fade with these arguments has to take
  // effect at once.
  unit->AdjustAlphaOfMesh(0.25f, false, 0);
  // The renderer that tints the whole model is the object's own, unnamed one.
  mg::Renderer* whole = nullptr;
  for (const auto& c : go->components())
    if (auto* r = dynamic_cast<mg::Renderer*>(c.get()); r && r->mesh.empty()) whole = r;
  ASSERT_NE(whole, nullptr);
  EXPECT_FLOAT_EQ(whole->GetFloat(mg::Renderer::kOpacity), 0.25f);
}

// ---- Broken model files ----

class BrokenModelTest : public ::testing::Test {
 protected:
  // The faults provoked here are expected, so their log lines are kept off stderr; TearDown()
  // turns the output back on for the tests that follow. The folder is created first because
  // std::ofstream does not create directories.
  void SetUp() override {
    mg::Log::SetStderr(false);
    root_ = MakeTempDir("visuals") + "/assets";
    std::filesystem::create_directories(root_ + "/Models");
  }
  void TearDown() override { mg::Log::SetStderr(true); }
  // The stream is a temporary that closes at the end of the statement, so the text is written out
  // before a loader opens the file. A second call for the same form replaces the first text.
  void Write(int32_t form, const std::string& text) {
    std::ofstream(root_ + "/" + BoardVisuals::ModelFile(form)) << text;
  }
  std::string root_;
};

TEST_F(BrokenModelTest, EachFaultIsOneLineNamingTheFileAndTheMember) {
  // A valid entry, placed before a faulty one in some cases so that the reported index must be 1
  // and not just 0.
  const std::string ok = R"({"shape": "sphere", "bone": "Body"})";
  std::string many = R"({"parts": [)";
  // The loop includes the limit itself and so writes exactly one part too many.
  for (int i = 0; i <= BoardVisuals::kMaxFileParts; ++i) many += (i ? "," : "") + ok;
  many += "]}";
  struct Case {
    const char* name;
    std::string text;
    std::string member;  // empty: the fault names no member
  };
  const Case cases[] = {
      {"not JSON", "{\"parts\": [", ""},
      {"no parts", R"({"shadow": 0.4})", "parts"},
      {"empty parts", R"({"parts": []})", "parts"},
      {"unknown shape", R"({"parts": [)" + ok + R"(, {"shape": "torus"}]})", "parts[1].shape"},
      {"bad colour", R"({"parts": [{"shape": "box", "color": "#12345"}]})", "parts[0].color"},
      {"bad scale", R"({"parts": [{"shape": "box", "scale": [1, 2]}]})", "parts[0].scale"},
      {"unknown bone", R"({"parts": [)" + ok + R"(, {"shape": "box", "bone": "Body/Hed"}]})", "parts[1].bone"},
      {"negative shadow", R"({"shadow": -1, "parts": []})", "shadow"},
      {"too many parts", many, "parts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(3, c.text);
    mg::ModelDesc model;
    // A marker value: a loader that wrote to the model before it had checked the whole file would
    // change it.
    model.shadowRadius = 0.7f;
    std::string error;
    EXPECT_FALSE(BoardVisuals::LoadModel(mg::Resources(root_), 3, &model, &error));
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind(root_ + "/Models/3.json: ", 0), 0u) << error;
    if (!c.member.empty()) {
      // The colon makes the match exact at its end: "parts:" is not satisfied by a message about
      // "parts[0].shape:".
      EXPECT_NE(error.find(c.member + ":"), std::string::npos) << error;
    }
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_TRUE(model.parts.empty());  // untouched
    EXPECT_FLOAT_EQ(model.shadowRadius, 0.7f);
  }
}

TEST_F(BrokenModelTest, ValidationNamesTheFirstFormWithoutAGoodModel) {
  // Two forms are listed but only form 0 has a file at first, so the fault must name form 1. Once
  // that file is written, the same content passes.
  GameContent content;
  content.monsterConfigs[0] = MonsterScriptable{};
  content.monsterConfigs[1] = MonsterScriptable{};
  Write(0, R"({"parts": [{"shape": "capsule", "bone": "Body"}]})");
  std::string error;
  EXPECT_FALSE(BoardVisuals::ValidateModels(content, root_, &error));
  EXPECT_EQ(error, root_ + "/Models/1.json: file does not exist");
  Write(1, R"({"parts": [{"shape": "cone"}]})");
  EXPECT_TRUE(BoardVisuals::ValidateModels(content, root_, &error)) << error;
}

TEST_F(BrokenModelTest, AMonsterWithABrokenModelStillShowsWithOneLogLine) {
  Write(4, R"({"parts": [{"shape": "blob"}]})");
  mg::Services services;
  services.assetsDir = root_;
  mg::Scene scene(services);
  mg::Scene::MakeCurrent sceneCurrent{scene};
  mg::GameObject* a = scene.CreateObject("a");
  mg::GameObject* b = scene.CreateObject("b");
  const int errorsBefore = mg::Log::Count(mg::LogLevel::Error);
  mg::ModelDesc* model = BoardVisuals::DressMonster(*a, 4, 2);
  // The count may rise by one, not two, although two objects are dressed with the same form.
  BoardVisuals::DressMonster(*b, 4, 2);  // the file is read, and its fault told, once
  EXPECT_EQ(mg::Log::Count(mg::LogLevel::Error), errorsBefore + 1);
  EXPECT_NE(mg::Log::LastLine().find(root_ + "/Models/4.json: parts[0].shape"), std::string::npos)
      << mg::Log::LastLine();
  ASSERT_NE(model, nullptr);
  // More parts than the badge alone means that a figure is there as well.
  EXPECT_GT(model->parts.size(), BoardVisuals::StarBadge(2).size());  // a stand-in figure on its badge
  EXPECT_NE(a->GetComponent<mg::Renderer>(), nullptr);
}

// ---- The board ----

TEST_F(VisualsTest, TilesAreTintedBySideWithTheirGlowOff) {
  ASSERT_EQ(grid_->listTile.size(), 40u);
  std::set<std::tuple<float, float, float>> playerTints, enemyTints;
  for (TileGrid* tile : grid_->listTile) {
    SCOPED_TRACE(tile->id);
    auto* model = tile->gameObject->GetComponent<mg::ModelDesc>();
    ASSERT_NE(model, nullptr);
    const mg::ModelPart* top = model->FindPart("top");
    const mg::ModelPart* glow = model->FindPart("glow");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->visible);
    EXPECT_FLOAT_EQ(model->shadowRadius, 0.0f);
    (tile->id < 20 ? playerTints : enemyTints).insert({top->color.r, top->color.g, top->color.b});
    // The top face lies on the board's plane, where monsters stand and rays land.
    std::vector<mg::Mat4> m;
    mg::ModelBuilder::PartMatrices(*model, &m);
    // Matrices come in the order of the parts, so the pointer's distance from the start of the
    // vector is the index of its matrix.
    const size_t i = static_cast<size_t>(top - model->parts.data());
    // Unit shapes are centred and one high, so 0.5 up is the middle of the top face.
    const mg::Vec3 topFace = m[i].MultiplyPoint3x4({0, 0.5f, 0});
    EXPECT_NEAR(topFace.y, 0.0f, 1e-4f);
  }
  EXPECT_EQ(playerTints.size(), 2u);  // checkered
  EXPECT_EQ(enemyTints.size(), 2u);
  for (const auto& tint : playerTints) EXPECT_EQ(enemyTints.count(tint), 0u);
}

TEST_F(VisualsTest, ADragLightsTheHoveredTileAndShowsTheZoneUntilReleased) {
  SetDesk({{0, 0}});
  // Collects the ids of the tiles whose glow is visible. Comparing the whole list shows that the
  // expected tile is lit and that no other is.
  auto lit = [this] {
    std::vector<int32_t> ids;
    for (TileGrid* t : grid_->listTile)
      if (t->gameObject->GetComponent<mg::ModelDesc>()->FindPart("glow")->visible) ids.push_back(t->id);
    return ids;
  };
  mg::GameObject* zone = controller_->_ourHeroZoneObj;
  mg::GameObject* mark = controller_->_cellMarkObj;
  ASSERT_NE(zone->GetComponent<mg::ModelDesc>(), nullptr);
  ASSERT_NE(mark->GetComponent<mg::ModelDesc>(), nullptr);

  // Each pointer change is followed by a Frame(), which gives the controller its turn to react
  // before anything is checked.
  scene_->input().PointerDown(TileScreen(0));
  Frame();
  EXPECT_TRUE(zone->activeSelf());
  EXPECT_EQ(lit(), std::vector<int32_t>{0});
  scene_->input().PointerMove(TileScreen(7));
  Frame();
  EXPECT_EQ(lit(), std::vector<int32_t>{7});
  EXPECT_TRUE(mark->activeSelf());
  EXPECT_LT(mg::Distance(mark->transform().position(), TilePos(7)), 0.05f);
  scene_->input().PointerMove(OffBoard());
  Frame();
  EXPECT_TRUE(lit().empty());
  EXPECT_FALSE(mark->activeSelf());
  // The pointer returns to tile 7 before the release, so the drop has a tile to land on and the
  // monster moves there from tile 0.
  scene_->input().PointerMove(TileScreen(7));
  Frame();
  scene_->input().PointerUp(TileScreen(7));
  Frame();
  EXPECT_TRUE(lit().empty());
  EXPECT_FALSE(zone->activeSelf());
  EXPECT_FALSE(mark->activeSelf());
  EXPECT_EQ(Tile(7)->monsterId, 0);
}

TEST_F(VisualsTest, TheGroundStaysUnderTheBoard) {
  mg::GameObject* ground = BoardVisuals::CreateGround(*scene_, {0, 0, 0}, {5 * kSpacing, 8 * kSpacing});
  const auto* model = ground->GetComponent<mg::ModelDesc>();
  ASSERT_NE(model, nullptr);
  std::vector<mg::Mat4> m;
  mg::ModelBuilder::PartMatrices(*model, &m);
  // The board is 5 by 8 tiles around the origin, so it reaches 2.5 spacings to each side in x and
  // 4 in z.
  const float halfX = 2.5f * kSpacing, halfZ = 4 * kSpacing;
  for (size_t i = 0; i < m.size(); ++i) {
    SCOPED_TRACE(model->parts[i].name);
    // The part's corners: nothing above the tiles' plane may reach over the board.
    for (float x : {-0.5f, 0.5f})
      for (float y : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f}) {
          const mg::Vec3 p = m[i].MultiplyPoint3x4({x, y, z});
          // Corners more than 0.02 below the tiles' plane may lie under the board; higher ones
          // must be outside it or on its edge. Transforming the corners takes a part's rotation
          // and scale into account.
          if (p.y > -0.02f) {
            EXPECT_FALSE(std::abs(p.x) < halfX && std::abs(p.z) < halfZ) << p.x << " " << p.z;
          }
        }
  }
}

}  // namespace
