#pragma once
// The purchase receiver: kept across scene loads from start-up (a purchase may complete on any screen), it takes
// the platform's purchase answers, finds the product and grants it. Store answers carry the store's signed receipt,
// which is checked against the store's public key before anything is granted.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "economy/IAPSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class SdkControl : public engine::Component {
public:
    static engine::Handle<SdkControl> instance;
    // The store's public key (PEM, or the store's base64 X.509 form), a setting the app fills in at start-up.
    // Without it no store purchase is granted. Read from kStoreKeyFile in the assets when present.
    static std::string storePublicKey;
    static constexpr const char* kStoreKeyFile = "Datas/StorePublicKey.pem";

    std::vector<IAPSettings> skuList;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // From the platform: `purchase` is the store's JSON answer (store build) or the product id (publisher build).
    void successCallBack(int result, const std::string& purchase);
    void successCallBack(int result, const std::string& purchase, bool storeBuild);
    // Offer-wall coins.
    void getOffer(int coins);
    // The fulfilment of one bought product.
    void successCallBack(const IAPSettings& product);

    // "2.01" -> 201: whole cents of a decimal price text (at most two decimals); false on anything else.
    static bool ParseCents(std::string_view price, long long& cents);
    // The base64 RSA signature (PKCS#1 v1.5, SHA-1: the store's scheme) of `receipt` under `publicKey`.
    static bool VerifyReceipt(const std::string& receipt, const std::string& signatureBase64,
                              const std::string& publicKey);

    static void ResetForTests();

private:
    std::uint64_t purchaseId_ = 0, offerId_ = 0;
    bool subscribed_ = false;
};
