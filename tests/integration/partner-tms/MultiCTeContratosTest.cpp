// The contract tables themselves: wire order and the types their fields name.
#include "integration/partner-tms/soap/MultiCTeBinding.h"
#include "integration/partner-tms/soap/MultiCTeRetornos.h"
#include "platform/core/Exception.h"
#include "tests/integration/partner-tms/MultiCTeFixture.h"

#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::multicte;
using namespace zelta::multicte::teste;
using net::soap::SoapList;
using net::soap::SoapObject;
using net::soap::SoapRegistry;
using net::soap::SoapValue;
using net::soap::TypeKey;

#include <QSet>

namespace {

// Every type some group that the endpoint reads declares, on any endpoint:
// a field naming a type outside this set names one that another group will
// table. An endpoint whose unit has its own groups reads only those.
bool lidoPor(const GrupoContratos& g, Endpoint e) {
    bool propria = false;
    for (const GrupoContratos* h : gruposContratos()) propria = propria || (h->unidade & e);
    return propria ? (g.unidade & e) != 0 : g.unidade == 0;
}

QSet<QPair<QString, QString>> declarados(Endpoint e) {
    QSet<QPair<QString, QString>> s;
    for (const GrupoContratos* g : gruposContratos()) {
        if (!lidoPor(*g, e)) continue;
        for (const Contrato& c : g->contratos) s.insert({dataContract(c.ns), QString::fromUtf8(c.nome)});
        for (const Enumeracao& en : g->enumeracoes) s.insert({dataContract(en.ns), QString::fromUtf8(en.nome)});
    }
    return s;
}

} // namespace

TEST(MultiCTeContratos, CamposDeCadaTabelaEmOrdemDeCodigoMaiusculasPrimeiro) {
    for (const GrupoContratos* g : gruposContratos()) {
        for (const Contrato& c : g->contratos) {
            QString anterior;
            for (const Campo& f : c.campos) {
                const QString nome = QString::fromUtf8(f.nome);
                // The booking contracts keep the service's own order.
                if (!c.ordemPropria) {
                    EXPECT_LT(anterior, nome) << g->nome << ": " << c.nome << "." << f.nome;
                }
                anterior = nome;
                const bool nomeado = f.tipo == Tipo::Enum || f.tipo == Tipo::Contrato ||
                                     f.tipo == Tipo::ListaContratos || f.tipo == Tipo::ListaEnum;
                EXPECT_EQ(nomeado, f.ref != nullptr && f.ns != nullptr) << c.nome << "." << f.nome;
            }
        }
    }
}

TEST(MultiCTeContratos, TipoNomeadoPorUmCampoEstaNoMesmoEndpoint) {
    for (const Endpoint e : kEndpoints) {
        const auto todos = declarados(e);
        const SoapRegistry& r = registro(e);
        for (const GrupoContratos* g : gruposContratos()) {
            for (const Contrato& c : g->contratos) {
                if (!(c.endpoints & e)) continue;
                const auto* t = r.type({dataContract(c.ns), QString::fromUtf8(c.nome)});
                ASSERT_NE(t, nullptr) << c.nome;
                for (const auto& f : t->fields) {
                    if (f.type.isBuiltIn() || !todos.contains({f.type.ns, f.type.name})) continue;
                    EXPECT_NE(r.type(f.type), nullptr) << endpointInfo(e).arquivo << ": " << c.nome << "."
                                                       << f.name.toStdString() << " -> " << f.type.name.toStdString();
                }
            }
        }
    }
}

// The proxy units' class names reach the types of their own endpoint only;
// the number says nothing on the wire.
TEST(MultiCTeContratos, NomesDeClassePorEndpoint) {
    struct Caso {
        Endpoint endpoint;
        const char* classe;
        const char* ns; // null: no type answers to that name there
        const char* nome;
    };
    const Caso casos[] = {
        {CTe, "Motorista4", ns::EmbCarga, "Motorista"},
        {CTe, "Motorista2", ns::EmbCarga, "Motorista"},
        {CTe, "Motorista3", ns::Raiz, "Motorista"},
        {CTe, "Motorista", ns::Raiz, "Motorista"},
        {CTe, "Pessoa2", ns::EmbPessoas, "Pessoa"},
        {CTe, "Empresa2", ns::EmbPessoas, "Empresa"},
        {CTe, "RetornoOfPaginacaoOfint51p1vPsU2", ns::Sgt, "RetornoOfPaginacaoOfint51p1vPsU"},
        {NFe, "RetornoOfboolean2", ns::Sgt, "RetornoOfboolean"},
        {NFe, "Averbacao2", ns::EmbCarga, "Averbacao"},
        {Cargas, "Motorista4", nullptr, nullptr},
        {Cargas, "Pessoa2", nullptr, nullptr},
        {CTe, "CamposCCe2", ns::WsCTe, "CamposCCe"}, // the correction letter's fields, now tabled
    };
    for (const Caso& c : casos) {
        const auto* t = registro(c.endpoint).typeByName(QString::fromUtf8(c.classe));
        if (!c.ns) {
            EXPECT_EQ(t, nullptr) << c.classe;
            continue;
        }
        ASSERT_NE(t, nullptr) << c.classe;
        EXPECT_EQ(t->key(), (TypeKey{dataContract(c.ns), QString::fromUtf8(c.nome)})) << c.classe;
    }
}
