/*
 * Runs the encoder once over the piece, then steps the decoder until it says stop, the frame limit
 * is reached or the attention gets stuck. Each step yields frames and the index of the symbol
 * attended to; that index drives the symbol events, the choice of controls and the placing of
 * breaks. The sample position and the last event's sample live in the driver, not in the pass. A
 * pass that gives up cuts the spoken symbols off the caller's piece.
 */
#include "port/neural/driver/pass.h"

#include "port/xml/xstring.h"

namespace zuv::neural {

TacotronLPCNet::Pass::Pass(TacotronLPCNet& driver, Symbols& piece)
    : driver_(driver),
      model_(driver.model_),
      piece_(piece),
      masks_{Floats(model_.decoder->prenet().hiddenWidth()),
             Floats(model_.decoder->prenet().outputs())},
      frames_(*model_.postnet, driver.renderer_, driver.options_.postSteps,
              driver.options_.windowSize),
      framesPerStep_(model_.decoder->valuesPerStep() / model_.postnet->channels()) {
  std::vector<int> ids;
  for (const Symbol& symbol : piece) ids.push_back(symbol.id);
  // The decoder's state is made from the encoder's memory, so this comes first. There is one id
  // for each symbol of the piece, so that a position in the encoding also indexes piece_.
  encoding_ = model_.encoder->forward(ids, driver.speaking_);
  if (driver.callbacks_.onDurations) driver.callbacks_.onDurations(ids, encoding_.durations);
  state_ = model_.decoder->getDecoderState(encoding_.memory);
}

TacotronLPCNet::PassEnd TacotronLPCNet::Pass::run() {
  // The decoder runs on for this many frames after it has said stop, so that the sound dies away.
  constexpr int64_t kTrailingFrames = 3;
  AttentionWatch watch(model_.symbols, piece_);
  int64_t afterStop = 0;
  while (std::ssize(frames_) < maxFrames() && afterStop <= kTrailingFrames) {
    // Leaves without a flush, so frames still queued are not rendered.
    if (driver_.renderer_.isStopping()) return PassEnd::PieceDone;
    const size_t symbol = decodeStep();
    // The watch is told of each step, even after the stop, when its verdict no longer counts.
    const bool stuck = !watch.attend(symbol) && afterStop == 0;
    // Events come before the step's frames are queued, so that a passed symbol ends where the
    // frames of the new one begin.
    announceSymbolsBefore(symbol);
    if (stuck && (watch.restartPoint() == 0 || !onlyTheEndFollows(watch.restartPoint()))) {
      return giveUpAt(symbol, watch.restartPoint());
    }
    queueFrames(symbol);
    const bool stops = decoderStops();
    if (stops) announceSymbolsBefore(piece_.size() - 1);
    // Stuck with nothing but the end left to speak: this step's frames are kept, and the flush
    // below still renders them.
    if (stuck) break;
    // The step that says stop counts too. With two frames a step the count goes 2, 4, so one more
    // step follows; with one frame a step, three more do.
    if (stops || afterStop > 0) afterStop += framesPerStep_;
  }
  frames_.flush();
  return PassEnd::PieceDone;
}

int64_t TacotronLPCNet::Pass::maxFrames() const {
  return model_.encoder->isAttentive() ? model_.defaultMaxDuration * std::ssize(piece_)
                                       : std::ssize(encoding_.attended) * framesPerStep_;
}

// Dropout stays on when speaking: the model has never seen its prenet without it.
size_t TacotronLPCNet::Pass::decodeStep() {
  DrawDropoutMask(masks_.first, driver_.options_.firstDropout, driver_.generator_);
  DrawDropoutMask(masks_.second, driver_.options_.secondDropout, driver_.generator_);
  if (!model_.decoder->forward(encoding_.memory, driver_.speaking_, masks_, state_)) {
    throw std::runtime_error("the decoder cannot take its step");
  }
  // The step has already been counted in state_.step, hence the minus one.
  return model_.encoder->isAttentive() ? HeaviestSymbol(state_.attention.alignment)
                                       : encoding_.attended[state_.step - 1];
}

// The symbols that were passed share the samples since the last event.
void TacotronLPCNet::Pass::announceSymbolsBefore(size_t symbol) {
  const auto reached = static_cast<int64_t>(symbol);
  if (reached <= lastEvent_) return;
  // A break shorter than the pause that the model made sets the position back.
  const int64_t samples = std::max<int64_t>(driver_.samplePosition_ - driver_.eventSample_, 0);
  // Going from symbol 3 to symbol 5 over 4800 samples gives symbols 3 and 4 2400 each. A remainder
  // of the division does not build up, as eventSample_ is then set to the position itself.
  const int64_t length = samples / (reached - lastEvent_);
  const auto& onSymbol = driver_.callbacks_.onSymbol;
  int64_t start = driver_.eventSample_;
  for (int64_t j = std::max<int64_t>(lastEvent_, 0); onSymbol && j < reached; ++j) {
    onSymbol(model_.symbols[piece_[j].id].text, start, length, model_.vocoder->sampleRate);
    start += length;
  }
  // Kept up without a callback too, because decoderStops judges by lastEvent_ how near the end is.
  lastEvent_ = reached;
  driver_.eventSample_ = driver_.samplePosition_;
}

void TacotronLPCNet::Pass::queueFrames(size_t symbol) {
  const ControlParameters& controls = piece_[symbol].controls;
  const size_t firstFrame = frames_.size();
  frames_.append(state_.frames, controls);
  int64_t& position = driver_.samplePosition_;
  driver_.vocoder().set_lpcnet_rate(controls.rate);
  // Counts samples as frames are queued, ahead of their rendering, at the rate of the symbol just
  // attended to.
  position += framesPerStep_ * static_cast<int64_t>(driver_.vocoder().frameSize());

  // Only two symbols later is the silence around a break decoded whole.
  if (breakSymbol_ > 0 && symbol > breakSymbol_ + 1) {
    const float added = frames_.realiseBreak(breakFrame_, piece_[breakSymbol_].controls.breakTime);
    const float samples = added * static_cast<float>(model_.vocoder->sampleRate);
    position = std::max(port::TruncateToInt(static_cast<float>(position) + samples), 0);
    breakSymbol_ = 0;
  }
  // Each further step on the same symbol moves breakFrame_ on, so the search for the quiet stretch
  // starts from the last step spent there.
  if (controls.breakTime >= 0) {
    breakSymbol_ = symbol;
    breakFrame_ = firstFrame;
  }
  // This step's own frames are not yet settled, so only those before it count.
  frames_.renderWhenReady(firstFrame);
}

bool TacotronLPCNet::Pass::onlyTheEndFollows(size_t restartPoint) const {
  const size_t left = piece_.size() - restartPoint;
  return left == 0 || (left == 1 && piece_.back().id == model_.symbols.end);
}

// The frames that are not yet rendered are the babble of the stuck attention, and are dropped.
TacotronLPCNet::PassEnd TacotronLPCNet::Pass::giveUpAt(size_t symbol, size_t restartPoint) {
  if (restartPoint == 0) return PassEnd::PieceDone;
  // From here on piece_ no longer matches the encoding's positions, so the pass has to end.
  piece_.erase(piece_.begin(), piece_.begin() + restartPoint);
  // Of 12 symbols, a restart at 8 leaves 4, which with the attention at symbol 7 is GoOn. A
  // restart at 3 leaves 9, which at symbol 2 is StartOver.
  return piece_.size() < symbol ? PassEnd::GoOn : PassEnd::StartOver;
}

bool TacotronLPCNet::Pass::decoderStops() const {
  constexpr float kStopAbove = 0.5f;
  // A stop earlier in the piece is ignored. With 20 symbols and a margin of 3, it counts once
  // lastEvent_ is 16.
  const bool nearTheEnd = lastEvent_ + driver_.options_.breakMargin >= std::ssize(piece_) - 1;
  return nearTheEnd && state_.stop > kStopAbove;
}

}  // namespace zuv::neural
