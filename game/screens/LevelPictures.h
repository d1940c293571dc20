#pragma once
// The short-lived pictures of a game screen: the level banner while the
// tiles drop in, the score pop-up at the level end, the praise word after a
// large removal (with its sound and sparks), the star burst where a tile
// disappears, and the two leftover lines.
//
// A screen owns one LevelPictures and forwards its own operations of the
// same names to it. Everything is added to the screen's layer; the screen's
// animation list (its HUD node first, whose praise-box bones place the
// words) is shared, and pop-up nodes are appended to it while they are
// shown. The classic and the timed screen differ only in the Style.
//
// Every praise draws its box variant with lrand48() % 3 at the moment it is
// shown; the sparks of a word that finishes its first movement go to the box
// of the variant held at that moment, so two words close together take
// their sparks from the later draw.
#include <string>

#include "engine/armature/Armature.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

namespace engine {
class Dictionary;
class Layer;
class LabelBMFont;
class Node;
class ParticleBatchNode;
}  // namespace engine

class LevelPictures {
public:
    struct Style {
        int wordZ = 0;            // z of the praise words on the screen
        bool popOnBurst = false;  // "music/pop.mp3" with every star burst
    };

    // One row of the praise table, chosen by the number of tiles removed.
    struct Praise {
        const char* firstMovement;
        const char* secondMovement;
        const char* sound;
        bool alwaysFirstBox;  // "box_congrat" whatever the variant
    };
    static const Praise& praiseFor(int removed);
    // "box_congrat", "box_congrat1" or "box_congrat2".
    static std::string praiseBoxBone(int variant);

    static constexpr int kBatchCount = 7;
    static constexpr int kBatchCapacity = 500;
    static constexpr int kBatchZ = 999;
    static constexpr int kPopupZ = 3;

    LevelPictures(engine::Layer& screen, engine::RefVector<engine::Armature>& animations, Style style);
    LevelPictures(const LevelPictures&) = delete;
    LevelPictures& operator=(const LevelPictures&) = delete;

    // Creation steps of the screen: the seven particle batches, and the two
    // leftover lines off screen to the right. The lines' texts come from the
    // tips dictionary, which the screen keeps alive.
    void createBatches();
    void createLeftLabels(const engine::Dictionary* tips);

    void getPopupLevel();
    void getPopupScore(int left);
    // Removes the banner or the score pop-up (each part only when present).
    void removePopupLevel();

    void CongratsOnNumBlocks(int removed);
    void animationEventWord(engine::Armature* word, engine::MovementEventType type, const std::string& movement);
    void playflash(float x, float y, int kind);

    void displayLeftScore(int left);
    void displayLeftScoreOut();
    void hideleftscore();

    int getPraiseVariant() const { return m_praiseVariant; }
    engine::Node* getPopupNode() const { return m_popupNode.get(); }
    engine::Node* getPopupLabel1() const { return m_popupLabel1.get(); }
    engine::Node* getPopupLabel2() const { return m_popupLabel2.get(); }
    engine::LabelBMFont* getLeftLabel1() const { return m_leftLabel1.get(); }
    engine::LabelBMFont* getLeftLabel2() const { return m_leftLabel2.get(); }
    engine::ParticleBatchNode* getBatch(int index) const;

private:
    // The pop-up node with its movement, and its two bone rectangles.
    engine::Armature* showPopup(const char* movement);
    engine::Node* addPopupNumber(const std::string& text, const engine::Rect& box);
    engine::Rect praiseBox(bool firstBox) const;
    void addParticles(const char* file, int batch, const engine::Vec2& at);

    engine::Layer& m_screen;
    engine::RefVector<engine::Armature>& m_animations;
    Style m_style;
    const engine::Dictionary* m_tips = nullptr;

    engine::RefPtr<engine::Armature> m_popupNode;
    engine::RefPtr<engine::Node> m_popupLabel1;
    engine::RefPtr<engine::Node> m_popupLabel2;
    engine::RefPtr<engine::LabelBMFont> m_leftLabel1;
    engine::RefPtr<engine::LabelBMFont> m_leftLabel2;
    engine::RefPtr<engine::ParticleBatchNode> m_batches[kBatchCount];
    int m_praiseVariant = 0;
};
