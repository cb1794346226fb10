#pragma once
// The eleven topics of the diagram and the explorer, in the order of the topic
// list: a topic's value is its item index there. The scene holds a Topic; an
// index outside the list (no item selected) is held as it is and draws the
// bare axes.

#include <array>

namespace orv {

enum class Topic : int {
    Galilean = 0,
    Postulates,
    Brehme,
    SpaceTime,
    Simultaneity,
    DilationK,
    DilationKPrime,
    Contraction1,
    Contraction2,
    LorentzPositions,
    LorentzTime,
    // After the eleven diagrams: the student's own events.
    Explorer,
};

// The eleven diagrams, and the entries of the topic list with the explorer.
constexpr int kTopicCount = 11;
constexpr int kListedTopicCount = 12;

constexpr Topic TopicAt(int index) { return static_cast<Topic>(index); }
constexpr int IndexOf(Topic t) { return static_cast<int>(t); }
constexpr bool IsListed(Topic t) { return IndexOf(t) >= 0 && IndexOf(t) < kListedTopicCount; }

// The speed of K' in whole percent of c runs from this up to kHighestSpeed:
// the explorer takes K' moving either way, the eleven topics to the right.
constexpr int kHighestSpeed = 99;
constexpr int LowestSpeed(Topic t) { return t == Topic::Explorer ? -kHighestSpeed : 0; }

// The topics that compare numbered events and write relations on their last one.
constexpr bool ComparesEvents(Topic t)
{
    return t >= Topic::Simultaneity && t <= Topic::Contraction2;
}

// The topics with one unnumbered event whose projection Q is joined
// horizontally to the vertical axis.
constexpr bool JoinsQToTheAxis(Topic t)
{
    return t == Topic::Brehme || t == Topic::SpaceTime || t == Topic::LorentzPositions || t == Topic::LorentzTime;
}

} // namespace orv
