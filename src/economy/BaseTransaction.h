#pragma once

namespace Pellix::Global {
class GameStore;
class IAnalytic;
struct AnalyticEvent;
} // namespace Pellix::Global

namespace Pellix::Transactions {

// The transaction contract: construct with the inputs, set the input properties, Execute(), read
// the outputs. A screen may keep one transaction and execute it again with new inputs. The store
// and the analytics service are the service root's; both must outlive the transaction (main thread).
// Production passes Main's game store and its analytics manager.
class BaseTransaction {
public:
    virtual ~BaseTransaction() = default;
    virtual void Execute() = 0;

protected:
    BaseTransaction(Global::GameStore& store, Global::IAnalytic& analytics) : gameStore(store), analytic(analytics) {}

    // Currency changes through the saved values' setters (their change events fire), each with a
    // debug log line "[Transaction] Add 5 coins". They check nothing: a withdrawal beyond the
    // balance makes it negative. Sums beyond the 32-bit range stop at its end instead of wrapping.
    void AddCoins(int count);
    void WithdrawCoins(int count);
    void AddCrystals(int count);
    void WithdrawCrystals(int count);
    // Saves the whole store (one commit).
    void SaveData();
    void LogEvent(const Global::AnalyticEvent& event);

    Global::GameStore& gameStore;

private:
    Global::IAnalytic& analytic;
};

} // namespace Pellix::Transactions
