#pragma once
#include "edoc/U_eDoc_NFCe.h"
#include "platform/ui/LogPane.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeManagerService.h"

#include <QPointer>
#include <memory>

namespace zelta::test {

// Coupon 9001 (NFC-e, authorised) of PDV 11 of company 1.
constexpr double kCupomNFCe = 9001;

// A manager window bound to nothing yet, over point-of-sale rows of company 1
// (CNPJ 11.222.333/0001-81): its manager parameters aimed at the fake
// service, PDVs 11 and 12 active and online, 13 inactive, and PDV 21 of
// company 2; coupon 9001 created yesterday at PDV 11 with one card payment
// and one store-credit payment.
class NFCeTest : public EdocTest {
protected:
    NFCeTest() = default;
    // On the first clerk's session of a shared database file (see ArquivoCompartilhado).
    explicit NFCeTest(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao) : EdocTest(std::move(sessao)) {}

    void SetUp() override;
    void TearDown() override;

    QString situacao(double idCupom);

    netdoubles::FakeManagerService service{{QStringLiteral("11222333000181"), QStringLiteral("Frigo"),
                                            QStringLiteral("edoc"), QStringLiteral("S3nh@")}};
    QPointer<TF_eDoc> janela;
    std::unique_ptr<TEDocNFCe> nfce;
    std::unique_ptr<QWidget> base;
    ui::LogPane* pane = nullptr;
};

} // namespace zelta::test
