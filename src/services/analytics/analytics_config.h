/*
 * Two settings records for analytics, each handing its members to a FieldBinder through Bind under
 * fixed string keys. The member initialisers give the values a fresh record holds before anything
 * is bound. A new setting needs both a member and a line in Bind, the one place here that names a
 * member to the binder.
 */
#pragma once
// The analytics services' settings. Keys belong to the services' accounts and are settings only; the records in
// the tree hold local placeholders.

#include <string>

#include "core/configs/config.h"

// Common base of the two records below; it adds nothing to Config and leaves Bind to them.
class AnalyticsConfig : public Config {};

class EventAnalyticsConfig final : public AnalyticsConfig {
public:
    static constexpr const char* kClassName = "EventAnalyticsConfig";
    void Bind(engine::FieldBinder& b) override {
        b.Field("apiKey", apiKey);
        b.Field("exceptionsReporting", exceptionsReporting);
        b.Field("sessionTimeoutSec", sessionTimeoutSec);
        b.Field("locationTracking", locationTracking);
        b.Field("logs", logs);
        b.Field("handleFirstActivationAsUpdate", handleFirstActivationAsUpdate);
        b.Field("statisticsSending", statisticsSending);
    }
    std::string apiKey;
    bool exceptionsReporting = true;
    int sessionTimeoutSec = 300;
    bool locationTracking = false;
    bool logs = true;
    bool handleFirstActivationAsUpdate = false;
    bool statisticsSending = true;
};

class AttributionConfig final : public AnalyticsConfig {
public:
    static constexpr const char* kClassName = "AttributionConfig";
    void Bind(engine::FieldBinder& b) override {
        b.Field("devKey", devKey);
        b.Field("appID", appID);
        b.Field("UWPAppID", UWPAppID);
        b.Field("isDebug", isDebug);
        b.Field("getConversionData", getConversionData);
    }
    const std::string& DevKey() const { return devKey; }
    const std::string& AppID() const { return appID; }
    // The 1 keeps the accessor apart from the member UWPAppID, since a class cannot give a data
    // member and a method the same name.
    const std::string& UWPAppID1() const { return UWPAppID; }
    bool IsDebug() const { return isDebug; }
    bool GetConversionData() const { return getConversionData; }

    std::string devKey;
    std::string appID;
    std::string UWPAppID;
    bool isDebug = false;
    bool getConversionData = false;
};
