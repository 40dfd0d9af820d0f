/*
 * Turns the platform's purchase answers into granted goods. An answer passes through three
 * successCallBack overloads: the first adds the build, the second checks the text and finds the
 * record, and the third grants by the record's name. The grant is collected in a Wallet::Change,
 * and after it come the pop-up, the spending totals and the "purchase" flag. That flag decides the
 * first-purchase doubling, so it is read at the start and written near the end. Coin offers take a
 * short path of their own through getOffer. storePublicKey must be loaded before a store answer
 * can pass.
 */
#include "economy/SdkControl.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "data/GameBean.h"
#include "data/GooglePlaySaveControl.h"
#include "data/TaskProgress.h"
#include "data/VeskPlatform.h"
#include "data/Wallet.h"
#include "economy/LevelLink.h"
#include "economy/LobbyLink.h"
#include "economy/MarketControl.h"
#include "economy/ProductCatalogue.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/storage/PlayerPrefs.h"

engine::Handle<SdkControl> SdkControl::instance;
std::string SdkControl::storePublicKey;

static const engine::JoinReset joinReset("SdkControl", &SdkControl::ResetForTests);

namespace {

using engine::PlayerPrefs;

// Returns void so that a void function can log and leave in one statement, `return Refuse(...)`.
void Refuse(const std::string& why) { engine::Log::Error("SdkControl: " + why + "; nothing granted"); }

// Line breaks and spaces are dropped first, since long base64 text is often wrapped. An empty
// result stands for every failure: no text, a length that is not a multiple of 4, or a character
// outside the alphabet.
std::vector<unsigned char> Base64(const std::string& text) {
    std::string s;
    for (char c : text)
        if (c != '\n' && c != '\r' && c != ' ') s += c;
    if (s.empty() || s.size() % 4 != 0) return {};
    std::vector<unsigned char> out(s.size() / 4 * 3);
    const int n =
        EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
    if (n < 0) return {};
    // EVP_DecodeBlock counts padding as zero bytes, which must be cut off again: "TWE=" decodes to
    // 3 bytes with one '=', leaving 2. The length check above guarantees at least four characters,
    // so end() - 2 is valid.
    const std::size_t pad = static_cast<std::size_t>(std::count(s.end() - 2, s.end(), '='));
    out.resize(static_cast<std::size_t>(n) - pad);
    return out;
}

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

// Accepts a PEM block, known by its BEGIN line, or the bare base64 of the DER key. Null means the
// text is not a readable public key.
Key ReadKey(const std::string& text) {
    if (text.find("-----BEGIN") != std::string::npos) {
        // The BIO reads straight from `text` without copying it, so it is freed before the
        // function returns. The parsed key is independent of it.
        BIO* bio = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
        if (!bio) return nullptr;
        Key key(PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr));
        BIO_free(bio);
        return key;
    }
    const std::vector<unsigned char> der = Base64(text);
    // d2i_PUBKEY advances the pointer it is given, so it gets a separate one and the vector's own
    // data is left alone.
    const unsigned char* p = der.data();
    return der.empty() ? nullptr : Key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size())));
}

// Prop index to the pop-up's display code.
int Code(int prop) { return MarketControl::DisplayCode(prop); }

// rfind with position 0 is a "starts with" test: "iap_3_golds_3" passes.
bool IsCoinProduct(const std::string& n) { return n.rfind("iap_", 0) == 0 && n.find("_golds_") != std::string::npos; }
// Listed by full name because "_libao_" alone would also catch the new-player and revive packs,
// which have branches of their own.
bool IsPack(const std::string& n) {
    static const char* const packs[] = {"iap_6_libao_1",    "iap_7_libao_2",    "iap_8_libao_3",
                                        "iap_9_libao_4",    "iap_10_libao_5",   "iap_11_libao_6",
                                        "iap_20_xianshi_1", "iap_21_xianshi_2", "iap_23_noad_libao"};
    return std::find(std::begin(packs), std::end(packs), n) != std::end(packs);
}
bool IsPig(const std::string& n) { return n.rfind("iap_1", 0) == 0 && n.find("_pig_") != std::string::npos; }

}  // namespace

// Clears the lobby's links as well, so that nothing set up by one test remains for the next.
void SdkControl::ResetForTests() {
    instance = nullptr;
    storePublicKey.clear();
    LobbyLink::Clear();
}

// The latest instance to wake takes over `instance`. A key already set is kept, and the file is
// read only when there is none.
void SdkControl::Awake() {
    instance = this;
    skuList = ProductCatalogue::All();
    // The store's key is a setting shipped beside the game's data, never a constant of the code.
    if (storePublicKey.empty() && engine::Assets::Exists(kStoreKeyFile))
        if (auto text = engine::Assets::LoadText(kStoreKeyFile)) storePublicKey = *text;
}

void SdkControl::Start() {
    if (subscribed_) return;
    // The flag keeps a second Start from subscribing again, which would grant each purchase twice.
    // Both handlers are in place before CheckPay, so an answer raised during that call is not
    // missed.
    subscribed_ = true;
    purchaseId_ = VeskPlatform::PurchaseItemComplete.Add(
        [this](int result, const std::string& purchase) { successCallBack(result, purchase); });
    offerId_ = VeskPlatform::FinishOffer.Add([this](int coins) { getOffer(coins); });
    VeskPlatform::CheckPay();
}

void SdkControl::OnDestroy() {
    if (subscribed_) {
        VeskPlatform::PurchaseItemComplete.Remove(purchaseId_);
        VeskPlatform::FinishOffer.Remove(offerId_);
        subscribed_ = false;
    }
    // Cleared only while it still points here; a newer instance that has taken over stays
    // registered.
    if (instance.get() == this) instance = nullptr;
}

// Works in whole cents without floating point: "4.99" gives 499, "2.5" gives 250 and "6" gives
// 600. Signs, ".5", "5." and "1.234" are refused, and `cents` is then left unchanged.
bool SdkControl::ParseCents(std::string_view price, long long& cents) {
    const std::size_t dot = price.find('.');
    const std::string_view whole = price.substr(0, dot);
    const std::string_view frac = dot == std::string_view::npos ? std::string_view() : price.substr(dot + 1);
    auto digits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Nine whole digits keep the sum far inside long long. "5." needs its own test because the
    // digit check passes on an empty fraction.
    if (whole.empty() || whole.size() > 9 || !digits(whole) || frac.size() > 2 || !digits(frac) ||
        (dot != std::string_view::npos && frac.empty()))
        return false;
    long long c = 0;
    for (char ch : whole) c = c * 10 + (ch - '0');
    c *= 100;
    // A single decimal digit means tens of cents, so ".5" after the whole part adds 50.
    if (!frac.empty()) c += (frac[0] - '0') * 10 + (frac.size() > 1 ? frac[1] - '0' : 0);
    cents = c;
    return true;
}

// The signature covers the exact bytes of the receipt, so the text must be passed as it arrived;
// parsing and writing it again could change spacing or order and fail the check.
bool SdkControl::VerifyReceipt(const std::string& receipt, const std::string& signatureBase64,
                               const std::string& publicKey) {
    // With no store key loaded every receipt fails here, so the store build grants no purchases
    // without its key file or a key set beforehand.
    if (publicKey.empty() || receipt.empty()) return false;
    const Key key = ReadKey(publicKey);
    const std::vector<unsigned char> sig = Base64(signatureBase64);
    if (!key || sig.empty()) return false;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (!ctx) return false;
    // These calls can return 0 or a negative number on failure, so only 1 counts as success. The
    // result is kept rather than returned so that the context is freed either way.
    const bool ok = EVP_DigestVerifyInit(ctx, nullptr, EVP_sha1(), nullptr, key.get()) == 1 &&
                    EVP_DigestVerify(ctx, sig.data(), sig.size(),
                                     reinterpret_cast<const unsigned char*>(receipt.data()), receipt.size()) == 1;
    EVP_MD_CTX_free(ctx);
    return ok;
}

void SdkControl::successCallBack(int result, const std::string& purchase) {
    successCallBack(result, purchase, VeskPlatform::isGoogleVersion());
}

void SdkControl::successCallBack(int result, const std::string& purchase, bool storeBuild) {
    // Only result 0 is a completed purchase; any other result is logged and grants nothing.
    if (result != 0) {
        engine::Log::Info("SdkControl: purchase ended with result " + std::to_string(result));
        return;
    }
    const IAPSettings* record = nullptr;
    if (storeBuild) {
        // {"productId", "receipt", "signature"}: the receipt must be signed by the store and name the same product.
        const nlohmann::json answer = nlohmann::json::parse(purchase, nullptr, false);
        // Parsing runs with exceptions off, so broken text becomes a discarded value that is not
        // an object and is refused here with the other malformed answers.
        if (!answer.is_object() || !answer.contains("productId") || !answer["productId"].is_string() ||
            !answer.contains("receipt") || !answer["receipt"].is_string() || !answer.contains("signature") ||
            !answer["signature"].is_string())
            return Refuse("malformed store answer \"" + purchase.substr(0, 200) + "\"");
        const std::string id = answer["productId"].get<std::string>();
        const std::string receipt = answer["receipt"].get<std::string>();
        if (!VerifyReceipt(receipt, answer["signature"].get<std::string>(), storePublicKey))
            return Refuse("the receipt of \"" + id + "\" fails its signature check");
        const nlohmann::json r = nlohmann::json::parse(receipt, nullptr, false);
        // The signature covers the receipt but not the outer productId. Comparing the two ties the
        // granted product to the one that was signed for.
        if (!r.is_object() || !r.contains("productId") || !r["productId"].is_string() ||
            r["productId"].get<std::string>() != id)
            return Refuse("the signed receipt does not name \"" + id + "\"");
        for (const IAPSettings& s : skuList)
            if (s.iapKey == id) record = &s;
        if (!record) return Refuse("unknown store product \"" + id + "\"");
    } else {
        // The publisher build answers with the bare product id: "1003" finds the 6500-coin
        // product. Empty text is excluded so that it cannot match a record without an id.
        for (const IAPSettings& s : skuList)
            if (!purchase.empty() && s.iapProductId == purchase) record = &s;
        if (!record) return Refuse("unknown product id \"" + purchase.substr(0, 200) + "\"");
    }
    // A copy, so the fulfilment does not depend on skuList staying unchanged while it calls out to
    // the shop, lobby and level.
    const IAPSettings product = *record;
    successCallBack(product);
}

// Offer coins are not a purchase: no doubling, no spending total and no flag.
void SdkControl::getOffer(int coins) {
    if (coins <= 0) return Refuse("offer of " + std::to_string(coins) + " coins");
    Wallet::Change().Add(Balance::Golds, coins).Apply();
}

// Expects a product whose payment is already confirmed, since nothing about the answer is checked
// here. An unreadable price does not stop the grant; it only counts as 0 in the totals.
void SdkControl::successCallBack(const IAPSettings& product) {
    const std::string& name = product.name;
    long long cents = 0;
    if (!ParseCents(product.iapPrice, cents)) {
        engine::Log::Error("SdkControl: \"" + name + "\" has the price \"" + product.iapPrice + "\"; counted as 0");
        cents = 0;
    }
    const float price = static_cast<float>(cents) / 100.0f;
    // Has to be read before the flag is written further down, or no purchase would ever count as
    // the first.
    const bool first = PlayerPrefs::GetInt("purchase" + product.iapProductId, 0) == 0;
    // The whole fulfilment is one commit.
    Wallet::Transaction all;

    LevelLink::DisableAdsButton();
    if (MarketControl::instance) MarketControl::instance->showNoAds();
    // The same limit as kNoAdsPrice in PurchaseControl, which decides the badge; the two must
    // change together. "12" removes adverts, "6" does not.
    if (std::atoi(product.iapPriceCN.c_str()) >= 8) {
        GameBean::isAdState = 1;
        GameBean::saveAdsState();
    }
    if (PlayerPrefs::GetInt("firstPay", 0) == 0) PlayerPrefs::SetInt("firstPay", 1);

    const std::vector<int>& props = product.rewardPropValue.re_prop_list;
    // An index beyond the list, or a negative count, gives 0.
    auto prop = [&](std::size_t i) { return i < props.size() ? std::max(props[i], 0) : 0; };
    // Governs GameBean::totalPrice only; playerPurchaseTotal below grows with each fulfilled
    // product.
    bool counted = true;
    std::vector<MarketControl::RewardEntry> pop;
    Wallet::Change grant;
    if (IsCoinProduct(name)) {
        // A first purchase doubles the coins but not the bonus: 3000 with a bonus of 300 pays 6300
        // the first time and 3300 later. The sum is made in long long and then limited to what the
        // wallet can hold.
        const long long n = static_cast<long long>(product.rewardValue) + (first ? 2LL : 1LL) * product.value;
        const int coins = static_cast<int>(std::clamp<long long>(n, 0, Wallet::Max(Balance::Golds)));
        grant.Add(Balance::Golds, coins);
        pop = {{6, coins}};
    } else if (IsPack(name)) {
        // Here the first purchase doubles everything in the pack: iap_6_libao_1 gives 4000 coins,
        // two each of props 0-2 and 120 minutes. The no-ads pack is never doubled.
        const int k = first && name != "iap_23_noad_libao" ? 2 : 1;
        grant.Add(Balance::Golds, std::max(product.value, 0) * k);
        pop.push_back({6, std::max(product.value, 0) * k});
        for (int i = 0; i < 7; ++i) {
            grant.Add(Balance::Prop, prop(static_cast<std::size_t>(i)) * k, i);
            // The pop-up lists only props the pack contains, under their display codes.
            if (prop(static_cast<std::size_t>(i)) > 0) pop.push_back({Code(i), prop(static_cast<std::size_t>(i)) * k});
        }
        const int minutes = std::max(product.rewardPropValue.infiniteEnergy, 0) * k;
        grant.Also([minutes] { GameBean::AddInfiniteEnergyTime(minutes); });
        pop.push_back({8, minutes});
        if (name == "iap_20_xianshi_1" || name == "iap_21_xianshi_2")
            grant.Also([name] {
                (name == "iap_20_xianshi_1" ? GameBean::limitdGiftsBuy_0 : GameBean::limitdGiftsBuy_1) = 1;
                GameBean::SaveLimitedGifts();
            });
    } else if (name == "iap_12_libao_xinshou") {
        // The props are fixed here, one each of 0 and 1, so editing the record's prop list does
        // not alter this grant. Code 7 shows the skin in the pop-up.
        grant.Add(Balance::Golds, std::max(product.value, 0)).Add(Balance::Prop, 1, 0).Add(Balance::Prop, 1, 1);
        pop = {{6, std::max(product.value, 0)}, {0, 1}, {1, 1}, {7, 1}};
        grant.Also([] {
            // State 2 may belong to one skin only. Each skin with a state other than 0 drops to 1,
            // then skin 1 gets the 2: {2, 0, 1} becomes {1, 2, 1}.
            for (int& s : GameBean::skin_state_d)
                if (s != 0) s = 1;
            if (GameBean::skin_state_d.size() > 1) GameBean::skin_state_d[1] = 2;
            GameBean::saveSkinState();
            GameBean::isBuyXinShouLibao = 1;
            GameBean::saveXinShou();
        });
    } else if (name == "iap_13_libao_revive_1" || name == "iap_14_libao_revive_2") {
        // Both packs give prop 0; the first adds prop 1, the second props 3 and 4.
        const bool second = name == "iap_14_libao_revive_2";
        grant.Add(Balance::Golds, std::max(product.value, 0)).Add(Balance::Prop, 1, 0);
        pop = {{6, std::max(product.value, 0)}};
        for (int i : second ? std::vector<int>{3, 4} : std::vector<int>{1}) grant.Add(Balance::Prop, 1, i);
        pop.push_back({0, 1});
        for (int i : second ? std::vector<int>{3, 4} : std::vector<int>{1}) pop.push_back({i, 1});
        grant.Also([second] {
            // The state never goes back: the second pack sets 2, and the first raises it only from
            // 0.
            if (second)
                GameBean::revivePackageState = 2;
            else if (GameBean::revivePackageState == 0)
                GameBean::revivePackageState = 1;
            GameBean::saveReviveData();
        });
    } else if (IsPig(name)) {
        // Pays what the bank holds now, not the record's `value`, and keeps the amount because the
        // step below sets the bank to 0.
        const int n = std::max(GameBean::pigSaveCurrentGold, 0);
        grant.Add(Balance::Golds, n);
        grant.Also([] {
            GameBean::pigSaveCurrentGold = 0;
            GameBean::pigLv += 1;
            GameBean::savePigData();
        });
        // Applied here, not with the others below, because the lobby is told of the amount only
        // once it is paid. The shared Apply skips piggy banks so that this one is not applied
        // twice.
        if (!grant.Apply()) return Refuse("the piggy bank's coins could not be paid");
        LobbyLink::PigBought(n);
    } else if (name == "iap_19_ads") {
        // Nothing to add to the wallet: its price of 12 yuan has already switched adverts off
        // above.
        counted = false;
    } else if (name == "iap_22_energy") {
        counted = false;
        // An existing shop hands out the energy itself, and the status must be set before that
        // call. Without a shop the energy goes into the grant.
        if (MarketControl::instance) {
            MarketControl::instance->GetEnergyStatus = 2;
            MarketControl::instance->GetEnergyRewarded();
        } else {
            grant.Add(Balance::Energy, std::max(GameBean::EnergyPurchaseRewarded, 0));
        }
    } else {
        counted = false;
        engine::Log::Warning("SdkControl: \"" + name + "\" grants nothing");
    }
    // An empty grant has nothing to apply. A refused one returns before the flag and totals are
    // written, so the next purchase still counts as the first.
    if (!IsPig(name) && !grant.empty() && !grant.Apply()) return Refuse("the grant of \"" + name + "\" was refused");
    if (counted) {
        GameBean::totalPrice += price;
        GameBean::savePlayerData();
    }
    if (!pop.empty()) MarketControl::ShowReward(pop);
    if (name == "iap_12_libao_xinshou") {
        LobbyLink::HideXinshou();
        if (MarketControl::instance) MarketControl::instance->click_closeXinshou();
        GameBean::updateHUD.Invoke();
    }
    if (name == "iap_13_libao_revive_1" || name == "iap_14_libao_revive_2") {
        // False means no revive offer took the pack. Its coins and props are already granted and
        // stay.
        if (!LevelLink::RevivePack())
            engine::Log::Info("SdkControl: \"" + name + "\" bought outside the revive offer; granted without a revive");
    }

    // Written only after the grant has gone through; from here on IsBought is true and the
    // doubling is used up.
    PlayerPrefs::SetInt("purchase" + product.iapProductId, 1);
    // Progress is reported in cents, so "4.99" raises 499, capped to fit an int.
    TaskProgress::Raise("2", static_cast<int>(std::min<long long>(cents, 2000000000)));
    float total = PlayerPrefs::GetFloat("playerPurchaseTotal", 0.0f);
    // A stored NaN would otherwise survive every later addition, and a negative total would hide
    // real spending.
    if (!std::isfinite(total) || total < 0) {
        engine::Log::Error("SdkControl: stored playerPurchaseTotal is out of range; counted from 0");
        total = 0;
    }
    GameBean::playerPurchaseTotal = total + price;
    PlayerPrefs::SetFloat("playerPurchaseTotal", GameBean::playerPurchaseTotal);
    LevelLink::RefreshSkills();
    if (MarketControl::instance) MarketControl::instance->autoCloseNoad();
    // Set by any product that gets this far, the cheapest included.
    GameBean::isVip = 1;
    GooglePlaySaveControl::IsAutoSuccessTips = true;
    GameBean::saveGameData();
}
