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

// Every type some group declares, on any endpoint: a field naming a type
// outside this set names one that another group will table.
QSet<QPair<QString, QString>> declarados() {
    QSet<QPair<QString, QString>> s;
    for (const GrupoContratos* g : gruposContratos()) {
        for (const Contrato& c : g->contratos) s.insert({dataContract(c.ns), QString::fromUtf8(c.nome)});
        for (const Enumeracao& e : g->enumeracoes) s.insert({dataContract(e.ns), QString::fromUtf8(e.nome)});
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
                EXPECT_LT(anterior, nome) << g->nome << ": " << c.nome << "." << f.nome;
                anterior = nome;
                const bool nomeado = f.tipo == Tipo::Enum || f.tipo == Tipo::Contrato ||
                                     f.tipo == Tipo::ListaContratos || f.tipo == Tipo::ListaEnum;
                EXPECT_EQ(nomeado, f.ref != nullptr && f.ns != nullptr) << c.nome << "." << f.nome;
            }
        }
    }
}

TEST(MultiCTeContratos, TipoNomeadoPorUmCampoEstaNoMesmoEndpoint) {
    const auto todos = declarados();
    for (const Endpoint e : kEndpoints) {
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
