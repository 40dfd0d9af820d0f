/*
 * Generates a 2048-bit RSA key pair, exports its public half as PEM and signs texts with the
 * private half.
 */
#include "economy/StoreKeyPair.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <vector>

StoreKeyPair::StoreKeyPair() : key_(EVP_RSA_gen(2048)) {}

StoreKeyPair::~StoreKeyPair() { EVP_PKEY_free(key_); }

std::string StoreKeyPair::PublicPem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, key_);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    // Copied before BIO_free, since data points into memory the BIO owns.
    std::string out(data, static_cast<std::size_t>(n));
    BIO_free(bio);
    return out;
}

std::string StoreKeyPair::Sign(const std::string& text) const {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    std::size_t len = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, key_);
    // With a null buffer this call only reports the size needed, 256 bytes for this key.
    EVP_DigestSign(ctx, nullptr, &len, bytes, text.size());
    std::vector<unsigned char> sig(len);
    EVP_DigestSign(ctx, sig.data(), &len, bytes, text.size());
    EVP_MD_CTX_free(ctx);
    // 256 signature bytes encode to 344 characters; the extra one holds the NUL that
    // EVP_EncodeBlock writes, and resize drops it.
    std::string b64(4 * ((len + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()), sig.data(), static_cast<int>(len));
    b64.resize(static_cast<std::size_t>(n));
    return b64;
}
