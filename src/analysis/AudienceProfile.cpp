/*
 * Turns a fitted audience model into one line of JSON and back. Writing builds the model's object,
 * hashes its text, and wraps both with the format, version, program and row count. Reading tests
 * format, version, checksum and then the fields, so that each kind of refusal has its own message.
 * Both directions hash the model's compact dump, so the text must come out the same after a round
 * trip.
 */
#include "analysis/AudienceProfile.h"

#include "common/FileIO.h"
#include "common/QuilloraError.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace quillora {
namespace {

// Largest profile read: a profile is a few kilobytes.
constexpr std::uint64_t MaxProfileBytes = 1 << 20;

using Json = nlohmann::ordered_json;

Json ModelJson(const AudienceModel &m)
{
    Json features = Json::array();
    // Features are written in the order of AudienceFeatureNames, each with its name, so that
    // reading can check position and name together.
    for (std::size_t j = 0; j < AudienceFeatureCount; ++j)
        features.push_back({{"name", AudienceFeatureNames[j]},
                            {"mean", m.mean[j]},
                            {"sd", m.sd[j]},
                            {"coefficient", m.coefficient[j]}});
    return {{"data", m.data == AudienceData::Binomial ? "binomial" : "rate"},
            {"intercept", m.intercept},
            {"features", std::move(features)}};
}

// FNV-1a of the model's JSON text, in hexadecimal: it tells a file edited by hand.
std::string Checksum(const Json &model)
{
    std::uint64_t h = 14695981039346656037ULL;
    // Taken as unsigned char so that a byte above 127 is not sign-extended into the high bits of
    // h. The product wraps modulo 2^64, as FNV expects.
    for (const unsigned char c : model.dump())
        h = (h ^ c) * 1099511628211ULL;
    // Sixteen digits and the terminating zero; the format pads with zeros, so a hash of 0x2a gives
    // fourteen zeros and "2a".
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

} // namespace

std::string AudienceProfileJson(const AudienceReport &report, std::string_view programVersion)
{
    // The same object is hashed and embedded. The ordered JSON type keeps keys as inserted; with
    // sorted keys on one side only, the checksums would differ.
    const Json model = ModelJson(report.model);
    const Json profile = {{"format", AudienceProfileFormat},
                          {"version", AudienceProfileVersion},
                          {"program", programVersion},
                          {"rows", report.rows},
                          {"model", model},
                          {"checksum", Checksum(model)}};
    return profile.dump() + "\n";
}

AudienceModel ReadAudienceProfile(std::string_view bytes, const std::string &fileName)
{
    const std::string name = "\"" + fileName + "\"";
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
    // refuses.
    const Json profile = Json::parse(bytes, nullptr, false);
    if (profile.is_discarded() || !profile.is_object() || profile.value("format", "") != AudienceProfileFormat)
        throw QuilloraError(name + " is not an audience profile (made by \"quillora-cli fit\").");
    // The key is looked for first because operator[] on a const object requires it to exist.
    if (!profile.contains("version") || profile["version"] != AudienceProfileVersion)
        throw QuilloraError("The audience profile " + name + " was written by Quillora " +
                            profile.value("program", std::string("?")) +
                            " in a format this version cannot read; fit it again.");
    // The reference keeps the returned temporary alive to the end of the function. A missing model
    // becomes null and fails the object test.
    const Json &model = profile.value("model", Json());
    if (!model.is_object() || profile.value("checksum", "") != Checksum(model))
        throw QuilloraError("The audience profile " + name + " was changed after it was written; fit it again.");
    // The JSON calls at and get throw for a missing key or a wrong type; the handler below
    // replaces their message with one about features.
    try {
        AudienceModel m;
        m.data = model.at("data") == "rate" ? AudienceData::RateOnly : AudienceData::Binomial;
        m.intercept = model.at("intercept").get<double>();
        const Json &features = model.at("features");
        if (features.size() != AudienceFeatureCount)
            throw QuilloraError("");
        for (std::size_t j = 0; j < AudienceFeatureCount; ++j) {
            const Json &f = features.at(j);
            if (f.at("name") != AudienceFeatureNames[j])
                throw QuilloraError("");
            m.mean[j] = f.at("mean").get<double>();
            m.sd[j] = f.at("sd").get<double>();
            m.coefficient[j] = f.at("coefficient").get<double>();
            // An sd of 0 passes, as it marks a feature that takes no part. A NaN in a fitted model
            // is dumped as null, which get refuses before this test.
            if (!std::isfinite(m.mean[j]) || !std::isfinite(m.sd[j]) || m.sd[j] < 0 || !std::isfinite(m.coefficient[j]))
                throw QuilloraError("");
        }
        if (!std::isfinite(m.intercept))
            throw QuilloraError("");
        return m;
    } catch (const std::exception &) {
        throw QuilloraError("The audience profile " + name +
                            " holds features this version does not measure; fit it again.");
    }
}

AudienceModel LoadAudienceProfile(const std::filesystem::path &file)
{
    return ReadAudienceProfile(ReadFileBytes(file, MaxProfileBytes), file.string());
}

} // namespace quillora
