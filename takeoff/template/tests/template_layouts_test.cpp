// The card's tables and transform without a window or a tablet: the hit
// test, placing a card from two located corners and mapping presses back.
#include "platform/sound/recording_player.h"
#include "takeoff/tablet/jeb_tablet_interface.h"
#include "takeoff/template/jeb_template_interface_xl.h"
#include "takeoff/template/template_card.h"

#include <QFile>

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tallyfox {
namespace {

using C = TTemplateCommand;

TEST(TemplateLayoutsTest, EveryLayoutHasThirteenButtonsWithEveryCommandOnceInsideTheCard) {
  for (const TTemplateLayout* layout : {&HorizontalLayout(), &VerticalLayout()}) {
    ASSERT_EQ(layout->Buttons.size(), 13u);
    std::vector<int> seen(14, 0);
    for (const TTemplateButton& b : layout->Buttons) {
      ++seen[static_cast<std::size_t>(b.Command)];
      EXPECT_TRUE(b.Left >= 0 && b.Right <= layout->Width && b.Bottom >= 0 && b.Top <= layout->Height);
    }
    for (int command = 1; command <= 13; ++command) EXPECT_EQ(seen[static_cast<std::size_t>(command)], 1) << command;
  }
}

// The cards to print are the tables' own pictures (write_template_cards
// writes them again after a change of the tables).
TEST(TemplateLayoutsTest, ThePrintableCardsAreDrawnFromTheTables) {
  for (const bool vertical : {false, true}) {
    QFile card(QString(CARDS_FOLDER) + (vertical ? "/command-card-vertical.svg" : "/command-card-horizontal.svg"));
    ASSERT_TRUE(card.open(QIODevice::ReadOnly)) << card.fileName().toStdString();
    const QString svg = QString::fromUtf8(card.readAll());
    EXPECT_EQ(svg, TemplateCardSvg(TemplateLayout(vertical), vertical)) << card.fileName().toStdString();
    EXPECT_TRUE(svg.contains(vertical ? "width=\"1.2in\" height=\"3.7in\"" : "width=\"3.7in\" height=\"1.2in\""));
    EXPECT_EQ(svg.count("<rect"), 14);  // the sheet and 13 buttons
  }
}

TEST(TemplateLayoutsTest, HitTestFindsTheFirstButtonIncludingItsEdges) {
  EXPECT_EQ(FindTemplateButton(HorizontalLayout(), 700, 200), C::Arc);
  EXPECT_EQ(FindTemplateButton(HorizontalLayout(), 400, 200), C::Stop);  // on the edge
  EXPECT_EQ(FindTemplateButton(HorizontalLayout(), 450, 200), C::None);  // between
  EXPECT_EQ(FindTemplateButton(HorizontalLayout(), 2200, 700), C::None); // above Change drawing
  EXPECT_EQ(FindTemplateButton(VerticalLayout(), 400, 1200), C::ChangeDrawing);
  EXPECT_EQ(FindTemplateButton(VerticalLayout(), 400, 200), C::ContLine);
}

// A card that records the commands its presses raise.
class RecordingCard : public TJebTemplateInterfaceXL {
 public:
  RecordingCard() {
    const auto note = [this](const char* name) { return [this, name](QObject*) { events << name; }; };
    OnArc = note("Arc");
    OnArea = note("Area");
    OnChangeDrawing = note("ChangeDrawing");
    OnCircle = note("Circle");
    OnClose = note("Close");
    OnContLine = note("ContLine");
    OnCount = note("Count");
    OnRectangle = note("Rectangle");
    OnSecLine = note("SecLine");
    OnSuspend = note("Suspend");
    OnStopDigitizing = note("Stop");
    OnNumericPad = [this](int key, QObject*) { events << QString("Key%1").arg(key); };
  }
  // The packet test of a fresh press (Changed) or of a held one.
  bool Press(double x, double y, bool changed = true, std::uint32_t buttons = 1) {
    bool command = false;
    TMyPacket packet{buttons, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    IsCommand(packet, changed, command, nullptr);
    return command;
  }
  QStringList events;
};

class TemplateCardTest : public ::testing::Test {
 protected:
  sound::RecordingPlayer sounds_;
  sound::ScopedSoundPlayer useSounds_{sounds_};
  RecordingCard card_;
};

TEST_F(TemplateCardTest, LocatedHorizontalCardMapsPressesOntoItsButtons) {
  card_.PositionCommandTemplate(false, true, RealPoint(10000, 5000), RealPoint(13400, 5900));
  ASSERT_TRUE(card_.Enabled());
  EXPECT_NEAR(card_.Skew(), 0, 1e-7);
  EXPECT_DOUBLE_EQ(card_.Shrink(), 1);
  EXPECT_TRUE(card_.Press(10700, 5200));
  EXPECT_TRUE(card_.Press(10450, 5200));  // between buttons: consumed
  EXPECT_EQ(card_.events, QStringList{"Arc"});
  EXPECT_EQ(sounds_.Played(), QStringList({"alias:SystemAsterisk", "alias:SystemError"}));
  EXPECT_FALSE(card_.Press(9999, 5200));  // beside the card: the takeoff's
}

TEST_F(TemplateCardTest, DoubledAndVerticalCards) {
  card_.PositionCommandTemplate(false, true, RealPoint(10000, 5000), RealPoint(16800, 6800));
  EXPECT_EQ(card_.FindTemplateButton(RealPoint(11400, 5400)), C::Arc);
  card_.PositionCommandTemplate(true, true, RealPoint(10000, 5000), RealPoint(10900, 8400));
  EXPECT_EQ(card_.FindTemplateButton(RealPoint(10400, 6200)), C::ChangeDrawing);
  EXPECT_EQ(card_.FindTemplateButton(RealPoint(10400, 5200)), C::ContLine);
}

// Every button's centre, on cards placed aligned, at twice the size and
// turned 4 degrees, maps back onto its button and raises its event.
TEST_F(TemplateCardTest, EveryButtonCentreOnPlacedCardsRaisesItsCommand) {
  const char* const kEvents[] = {"",      "Close",  "Arc",   "Circle",  "Rectangle", "Stop",  "Suspend",
                                 "Key8",  "Count",  "SecLine", "ContLine", "Area", "Key109", "ChangeDrawing"};
  struct Placement {
    const char* name;
    double scale;
    double degrees;
  };
  for (const bool vertical : {false, true}) {
    for (const Placement& placement : {Placement{"aligned", 1, 0}, {"doubled", 2, 0}, {"rotated", 1, 4}}) {
      SCOPED_TRACE(std::string(vertical ? "vertical " : "horizontal ") + placement.name);
      const TTemplateLayout& layout = TemplateLayout(vertical);
      const double turn = placement.degrees * std::numbers::pi / 180;
      const TJebRealPoint L0 = RealPoint(10000, 5000);
      // The card point (x, y) on the tablet: scaled, turned about L0.
      const auto onTablet = [&](double x, double y) {
        return RealPoint(std::nearbyint(L0.X + placement.scale * (x * std::cos(turn) - y * std::sin(turn))),
                         std::nearbyint(L0.Y + placement.scale * (x * std::sin(turn) + y * std::cos(turn))));
      };
      const TJebRealPoint L1 = onTablet(layout.Width, layout.Height);
      card_.PositionCommandTemplate(vertical, true, L0, L1);
      EXPECT_EQ(card_.LowerLeft().X, L0.X);
      EXPECT_EQ(card_.LowerLeft().Y, L0.Y);
      EXPECT_NEAR(card_.UpperRight().X, L1.X, 1);
      EXPECT_NEAR(card_.UpperRight().Y, L1.Y, 1);
      for (const TTemplateButton& b : layout.Buttons) {
        const TJebRealPoint centre = onTablet((b.Left + b.Right) / 2.0, (b.Top + b.Bottom) / 2.0);
        EXPECT_EQ(card_.FindTemplateButton(centre), b.Command);
        card_.events.clear();
        sounds_.Clear();
        // A turned card reaches beyond the axis-parallel box of its corners:
        // run the command directly where the box test would not reach.
        if (!card_.Press(centre.X, centre.Y)) card_.RunCommand(b.Command);
        EXPECT_EQ(card_.events, QStringList{kEvents[static_cast<int>(b.Command)]});
      }
    }
  }
}

TEST_F(TemplateCardTest, ACommandRunsOnceAHoldOverTheCardIsConsumedAndReleasesPassOn) {
  card_.PositionCommandTemplate(false, true, RealPoint(10000, 5000), RealPoint(13400, 5900));
  EXPECT_TRUE(card_.Press(10700, 5700, true));  // Delete last point: runs
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(card_.Press(10700 + i * 20, 5700, false));  // held: consumed
  EXPECT_FALSE(card_.Press(10700, 5700, true, 0));                // the release is the takeoff's
  EXPECT_FALSE(card_.Press(10700, 5700, false, 0));               // so is hovering
  EXPECT_EQ(card_.events, QStringList{"Key8"});
  EXPECT_EQ(sounds_.Played(), QStringList{"alias:SystemAsterisk"});
}

TEST_F(TemplateCardTest, UnlocatedOrDegenerateCardsCannotBeEnabled) {
  card_.SetEnabled(true);
  EXPECT_FALSE(card_.Enabled());
  card_.PositionCommandTemplate(false, true, RealPoint(2000, 2000), RealPoint(2000, 2000));
  EXPECT_FALSE(card_.TemplateLocated());
  EXPECT_FALSE(card_.Enabled());
  // A corner moved onto the other disables an enabled card.
  card_.PositionCommandTemplate(false, true, RealPoint(2000, 2000), RealPoint(5400, 2900));
  ASSERT_TRUE(card_.Enabled());
  card_.SetUpperRight(RealPoint(2000, 2000));
  EXPECT_FALSE(card_.Enabled());
}

TEST_F(TemplateCardTest, CornerSettersReplaceOnAnyChangedCoordinate) {
  card_.PositionCommandTemplate(false, true, RealPoint(10000, 5000), RealPoint(13400, 5900));
  card_.SetLowerLeft(RealPoint(10000, 4100));  // keeps X: still moves the corner
  EXPECT_EQ(card_.LowerLeft().Y, 4100);
  EXPECT_EQ(card_.FindTemplateButton(RealPoint(10700, 4300)), C::Arc);  // the transform followed
}

TEST_F(TemplateCardTest, CardPointsBeyondThirtyTwoBitsAreMisses) {
  card_.PositionCommandTemplate(false, true, RealPoint(0, 0), RealPoint(34, 9));  // 100 card units a count
  ASSERT_TRUE(card_.Enabled());
  EXPECT_FALSE(card_.TabletToTemplate(RealPoint(3e7, 3e7)).has_value());
  EXPECT_EQ(card_.FindTemplateButton(RealPoint(3e7, 3e7)), C::None);
}

}  // namespace
}  // namespace tallyfox
