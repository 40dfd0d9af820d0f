#pragma once

#include <string>

typedef struct evp_pkey_st EVP_PKEY;

// A key pair standing in for the store's: the scripted SDK and the tests hand its public half to the receipt check
// and sign their receipts with it, as the store signs real ones (SHA-1 with RSA, signature in base64).
class StoreKeyPair {
public:
    StoreKeyPair();
    ~StoreKeyPair();
    StoreKeyPair(const StoreKeyPair&) = delete;
    StoreKeyPair& operator=(const StoreKeyPair&) = delete;

    std::string PublicPem() const;
    std::string Sign(const std::string& text) const;

private:
    EVP_PKEY* key_;
};
