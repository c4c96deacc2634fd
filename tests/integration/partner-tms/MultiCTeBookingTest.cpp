// Bookings of maritime and air transport: every field required, in the
// service's own order, a date and time never invented.
#include "integration/partner-tms/soap/MultiCTeBinding.h"
#include "platform/core/Exception.h"
#include "tests/integration/partner-tms/MultiCTeFixture.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::multicte;
using namespace zelta::multicte::teste;
using net::soap::SoapObject;
using net::soap::SoapValue;

namespace {

// The operations are declared here, but Booking and RetornoBooking are looked up in the regular
// tables of the Cargas endpoint. The tests thus check those tables and not a fixture's copy.
const Operacao kBooking{"EnviaBooking", "RetornoOfboolean", {{"booking", Tipo::Contrato, ns::WsCarga, "Booking"}}};
const Operacao kRetorno{"Retorno", "RetornoOfboolean", {{"retorno", Tipo::Contrato, ns::WsCarga, "RetornoBooking"}}};

// Returns the field names in declared order. An unregistered contract gives an empty list, so a
// full comparison fails with a readable difference instead of reading through a null pointer.
QStringList campos(const char* nome) {
    QStringList out;
    const auto* t = registro(Cargas).type({dataContract(ns::WsCarga), QString::fromUtf8(nome)});
    if (t)
        for (const auto& f : t->fields) out << f.name;
    return out;
}

} // namespace

// The order is not alphabetical and has to be kept, because elements are written as declared.
// Names are compared letter for letter, so a change of spelling in the tables shows up here as
// well.
TEST(MultiCTeBooking, CamposNaOrdemDoServico) {
    EXPECT_EQ(campos("Booking"), (QStringList{"ProtocolReferenceIntegration", "ClientReference", "Reference",
                                              "ModeOfTransport", "TypeOfTransport", "Status", "Portage", "Container"}));
    EXPECT_EQ(campos("BookingPortageRoutingInformation"),
              (QStringList{"RoutingCode", "VoyageNo", "VesselName", "PortOfoadingLocation", "PortOfLoading",
                           "PortOfDischargLocation", "PortOfDischarge"}));
    // Only the first three and the last two fields are compared; a change in between would not be
    // noticed by this test.
    EXPECT_EQ(campos("BookingPortageFreight").first(3), (QStringList{"BookingDate", "BookingNumber", "Despachante"}));
    EXPECT_EQ(campos("BookingPortageFreight").last(2), (QStringList{"CargoDeadline", "DraftDeadline"}));
    EXPECT_EQ(campos("RetornoBooking"), (QStringList{"CodigoMensagem", "Mensagem", "ProtocoloReferencia", "Status"}));
}

// Nothing assigned: all eight elements, numbers as 0, the rest nil. A nested
// contract holding an object writes all of its elements.
TEST(MultiCTeBooking, TodosOsCamposSaoEscritosEContratoVazioEhNil) {
    EXPECT_EQ(gravadoEm(Cargas, kBooking, {contrato(ns::WsCarga, "Booking")}),
              linhas({"EnviaBooking @svc", "  booking @svc", "    ProtocolReferenceIntegration @WebService.Carga nil",
                      "    ClientReference @WebService.Carga nil", "    Reference @WebService.Carga nil",
                      "    ModeOfTransport @WebService.Carga = 0", "    TypeOfTransport @WebService.Carga = 0",
                      "    Status @WebService.Carga nil", "    Portage @WebService.Carga nil",
                      "    Container @WebService.Carga nil"}));
    // The offset is given in seconds, here four hours behind UTC. The time goes out as 14:25 with
    // -04:00 and is not converted to 18:25 UTC.
    const QDateTime quando(QDate(2026, 3, 9), QTime(14, 25, 0), QTimeZone(-4 * 3600));
    SoapObject maritimo = contrato(ns::WsCarga, "BookingStatusMaritme");
    // StatusDateTime is assigned before StatusCode but written after it: the contract's order
    // decides. The chain works on maritimo itself, as set returns the object.
    maritimo.set(QStringLiteral("StatusDateTime"), QVariant(quando))
        .set(QStringLiteral("StatusCode"), QStringLiteral("VD"));
    SoapObject status = contrato(ns::WsCarga, "BookingStatus");
    status.set(QStringLiteral("StatusMaritme"), maritimo).set(QStringLiteral("ShipmentStatus"), 3);
    SoapObject booking = contrato(ns::WsCarga, "Booking");
    booking.set(QStringLiteral("Status"), status).set(QStringLiteral("Reference"), QStringLiteral("BK-2026-0318"));
    const QString t = gravadoEm(Cargas, kBooking, {booking});
    EXPECT_TRUE(t.contains(linhas({"    Reference @WebService.Carga = BK-2026-0318"})));
    // The lines are compared as one unbroken block, which also fixes their order. StatusMaritme
    // holds an object and so writes its unassigned fields as nil, while StatusAir, holding none,
    // is a single nil element.
    EXPECT_TRUE(t.contains(
        linhas({"    Status @WebService.Carga", "      ShipmentStatus @WebService.Carga = 3",
                "      StatusMaritme @WebService.Carga", "        StatusCode @WebService.Carga = VD",
                "        StatusDateTime @WebService.Carga = 2026-03-09T14:25:00.000-04:00",
                "        UTCTimeDifference @WebService.Carga nil", "        StatusLocation @WebService.Carga nil",
                "        StatusRemarks @WebService.Carga nil", "      StatusAir @WebService.Carga nil"})))
        << t.toStdString();
}

// A required date and time that may not be nil has no value to stand for it.
TEST(MultiCTeBooking, DataHoraObrigatoriaSemValorEhRecusadaNomeandoOCampo) {
    // Having an object in StatusAir is what triggers the refusal: all of its elements must then be
    // written, and StatusDateTime has no value. Left unassigned, StatusAir would go out as nil and
    // the booking would be accepted. A number in that place would become 0; a date has no such
    // default.
    SoapObject aereo = contrato(ns::WsCarga, "BookingStatusAir");
    aereo.set(QStringLiteral("StatusCode"), QStringLiteral("DEP"));
    SoapObject status = contrato(ns::WsCarga, "BookingStatus");
    status.set(QStringLiteral("StatusAir"), aereo);
    SoapObject booking = contrato(ns::WsCarga, "Booking");
    booking.set(QStringLiteral("Status"), status);
    try {
        (void)gravadoEm(Cargas, kBooking, {booking});
        FAIL() << "uma data foi inventada";
    } catch (const Exception& e) {
        // The field sits three contracts deep, so the message must name it for the caller to find
        // what is missing.
        EXPECT_TRUE(e.message().contains(u"StatusDateTime")) << e.message().toStdString();
    }
}

// Unlike Booking, this contract leaves out what was not assigned: CodigoMensagem,
// ProtocoloReferencia and Status do not appear, neither as nil nor as 0.
TEST(MultiCTeBooking, RetornoSegueARegraComum) {
    SoapObject r = contrato(ns::WsCarga, "RetornoBooking");
    r.set(QStringLiteral("Mensagem"), QStringLiteral("Booking recebido"));
    EXPECT_EQ(gravadoEm(Cargas, kRetorno, {r}),
              linhas({"Retorno @svc", "  retorno @svc", "    Mensagem @WebService.Carga = Booking recebido"}));
}
