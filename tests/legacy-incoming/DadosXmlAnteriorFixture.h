#pragma once
#include "legacy-incoming/xmlimport/U_Dados_XML.h"
#include "legacy-incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3.h"
#include "server/autoridade/GerenciadorXmlDouble.h"
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"

#include <QTemporaryDir>
#include <memory>

namespace zelta::test {

// The demo keys of the branch's supplier documents (file 56).
inline const QString kChaveNFe400 = QStringLiteral("41261203154872000100550010000510201151020118");
inline const QString kChaveNFe310 = QStringLiteral("41261204592731000124550020000077331177330109");
inline const QString kChaveCTe300 = QStringLiteral("41261202467183000185570010000884121188412013");
inline const QString kChaveNFeTransportada = QStringLiteral("41261227415863000267550010000044101144100110");

// The earlier list's database with the branch's XML import rows (file 56), the
// manager's double holding the branch's NF-e and answering the branch's
// login, a private settings store, and the XML dialog of company 11 ready.
class DadosXmlAnteriorTest : public NotaEntradaAntigaTest {
protected:
    using NotaEntradaAntigaTest::NotaEntradaAntigaTest;
    void SetUp() override;
    void TearDown() override;

    // The stored text of a demo document.
    QString documentoDemo(const QString& chave);
    // The carrier's CT-e 88413, the demo's 88412 under its own key as had it
    // carried the paper note 3318 of 16/12/2026 (1.250,40) instead of the
    // branch's NF-e: a CT-e carries one kind of document.
    QString cteNotaPapel();
    // The dialog of the list's company 11, prepared as ImportaXML does, with
    // `acao` run while it shows modally.
    void importa(const std::function<void(TF_Dados_XML&)>& acao);
    // A file in the test's folder holding `texto`.
    QString arquivo(const QString& nome, const QByteArray& bytes);

    std::unique_ptr<netdoubles::GerenciadorXmlDouble> gerenciador;
    QTemporaryDir pasta;
    QByteArray settingsAnterior_;
};

// The dialog over the branch's mapping and recording rows (files 18, 57 and
// 58), situation "000" taxing the ICMS (the demo's row has no taxation type),
// ready to record for company 11.
class GravacaoXmlAnteriorFixture : public DadosXmlAnteriorTest {
protected:
    using DadosXmlAnteriorTest::DadosXmlAnteriorTest;
    void SetUp() override;
    void TearDown() override;
    // Notes and items written, "notes|items".
    QString notasEItens();

    std::unique_ptr<TF_Dados_XML> dados;
};

} // namespace zelta::test
