#pragma once
// One table of item checks both incoming families run: each family's suite
// changes its demo item as the case says, posts it through its own window and
// compares the refusal (or none) and the row with the case.
#include "platform/core/Decimal.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QStringList>

#include <QString>
#include <utility>
#include <vector>

namespace zelta::test {

struct CasoChecagemItemNota {
    const char* nome;
    // Columns of the item as the clerk leaves them: exact decimals with a
    // point, codes as text, nullptr for empty.
    std::vector<std::pair<const char*, const char*>> item;
    // The note's country: 55 or 1058 is Brazil.
    int pais = 55;
    // The category moves stock (quantity demanded); a complement carries value only.
    bool estoque = false;
    bool complemento = false;
    // The asset operation of an asset-controlled item; nullptr without asset control.
    const char* operacaoBem = nullptr;
    // The refusal shown; empty when the item passes.
    const char* recusa = "";
    // Columns as the checks leave them (refused or not).
    std::vector<std::pair<const char*, const char*>> depois = {};
};

// Situations the table uses besides the demo's fully taxed '000': '051'
// defers, '000' does not.
inline const char* const kSituacoesChecagemItem[] = {
    "UPDATE ZELTA_FIS.SITUACAO_TRIBUTARIA SET DIFERIMENTO = 0, CODIGO_TIPO_REDUCAO = 0 WHERE "
    "CODIGO_SITUACAO_TRIBUTARIA = '000'",
    "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
    "CODIGO_TIPO_REDUCAO, DIFERIMENTO) SELECT '051', 'DIFERIMENTO', 1, 0, 1 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM "
    "ZELTA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = '051')",
};

inline const std::vector<CasoChecagemItemNota>& CasosChecagemItemNota() {
    static const char* const kQuantidade =
        "Quantidade de estoque deve ser maior que ZERO!\rVerifique a quantidade de compra ou o fator de "
        "conversão(Cadastro do Material) da unidade de medida informada!";
    static const char* const kCiapMaior =
        "O Valor Original do CIAP tem que ser maior que o Valor Base do Ciap, pois a Quantidade de Parcelas é menor "
        "que 48. Por Favor Verifique!";
    static const std::vector<CasoChecagemItemNota> casos = {
        {"the demo item", {}, 55, true},
        {"no quantity on a stocked note", {{"QUANTIDADE_UND", "0"}}, 55, true, false, nullptr, kQuantidade},
        {"no quantity on a complement", {{"QUANTIDADE_UND", "0"}}, 55, true, true},
        {"no quantity where nothing is stocked", {{"QUANTIDADE_UND", "0"}}, 55, false},
        {"deferral 100.0001",
         {{"CODIGO_SITUACAO_TRIBUTARIA", "051"}, {"ICMS_DIFERIDO", "100.0001"}},
         55,
         false,
         false,
         nullptr,
         "Atenção! O Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!"},
        {"deferral -0.01",
         {{"CODIGO_SITUACAO_TRIBUTARIA", "051"}, {"ICMS_DIFERIDO", "-0.01"}},
         1058,
         false,
         false,
         nullptr,
         "Atenção! O Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!"},
        {"deferral 100.0001 from abroad is not a Brazilian note's range",
         {{"CODIGO_SITUACAO_TRIBUTARIA", "051"}, {"ICMS_DIFERIDO", "100.0001"}},
         249},
        {"deferral 37.5 on a situation that defers",
         {{"CODIGO_SITUACAO_TRIBUTARIA", "051"}, {"ICMS_DIFERIDO", "37.5"}},
         55,
         false,
         false,
         nullptr,
         "",
         {{"ICMS_DIFERIDO", "37.5"}}},
        {"deferral 37.5 on a situation that does not defer",
         {{"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"ICMS_DIFERIDO", "37.5"}},
         55,
         false,
         false,
         nullptr,
         "",
         {{"ICMS_DIFERIDO", "0"}}},
        {"deferral on a foreign note's situation that does not defer",
         {{"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"ICMS_DIFERIDO", "12.25"}},
         249,
         false,
         false,
         nullptr,
         "",
         {{"ICMS_DIFERIDO", "0"}}},
        {"a credit base the CFOP does not allow",
         {{"CODIGO_BASE_CREDITO", "999"}},
         55,
         false,
         false,
         nullptr,
         "Base de Crédito não permitido para o CFOP 1101! "},
        {"a credit base of a foreign note is not checked", {{"CODIGO_BASE_CREDITO", "999"}}, 249},
        {"CIAP transferred, 47 instalments, original = base",
         {{"GERAR_CIAP_BEM", "1"},
          {"VALOR_BASE_CIAP_BEM", "1234.57"},
          {"VALOR_ORIGINAL_CIAP_BEM", "1234.57"},
          {"NUMERO_PARCELA_CIAP_BEM", "47"}},
         249,
         false,
         false,
         "T",
         kCiapMaior,
         {{"VALOR_ORIGINAL_CIAP_BEM", "0"}}},
        {"CIAP transferred, 47 instalments, original a cent above",
         {{"GERAR_CIAP_BEM", "1"},
          {"VALOR_BASE_CIAP_BEM", "1234.57"},
          {"VALOR_ORIGINAL_CIAP_BEM", "1234.58"},
          {"NUMERO_PARCELA_CIAP_BEM", "47"}},
         249,
         false,
         false,
         "T",
         "",
         {{"VALOR_ORIGINAL_CIAP_BEM", "1234.58"}}},
        {"CIAP transferred, 48 instalments, original = base",
         {{"GERAR_CIAP_BEM", "1"},
          {"VALOR_BASE_CIAP_BEM", "1234.57"},
          {"VALOR_ORIGINAL_CIAP_BEM", "1234.57"},
          {"NUMERO_PARCELA_CIAP_BEM", "48"}},
         249,
         false,
         false,
         "T"},
        {"CIAP transferred without an original value",
         {{"GERAR_CIAP_BEM", "1"},
          {"VALOR_BASE_CIAP_BEM", "1234.57"},
          {"VALOR_ORIGINAL_CIAP_BEM", "0"},
          {"NUMERO_PARCELA_CIAP_BEM", "48"}},
         249,
         false,
         false,
         "T",
         "Por Favor Informe o Valor Original do CIAP!"},
        {"CIAP bought: the base is the original value",
         {{"GERAR_CIAP_BEM", "1"},
          {"VALOR_BASE_CIAP_BEM", "1234.57"},
          {"VALOR_ORIGINAL_CIAP_BEM", "0"},
          {"NUMERO_PARCELA_CIAP_BEM", "47"}},
         249,
         false,
         false,
         "A",
         "",
         {{"VALOR_ORIGINAL_CIAP_BEM", "1234.57"}}},
        {"no CIAP: no original value",
         {{"GERAR_CIAP_BEM", "0"}, {"VALOR_ORIGINAL_CIAP_BEM", "812.19"}},
         249,
         false,
         false,
         "T",
         "",
         {{"VALOR_ORIGINAL_CIAP_BEM", "0"}}},
    };
    return casos;
}

// Writes the case's columns on the row in edit.
inline void AplicaCasoChecagemItem(const CasoChecagemItemNota& c, db::DataSet& item) {
    for (const auto& [coluna, valor] : c.item) {
        db::Field& f = item.fieldByName(QString::fromLatin1(coluna));
        if (!valor)
            f.clear();
        else if (f.dataType() == db::FieldType::String)
            f.setAsString(QString::fromLatin1(valor));
        else
            f.setAsDecimal(core::Decimal::parse(QString::fromLatin1(valor)));
    }
}

// The case's expected columns that the row does not hold, "COLUNA=valor" each.
inline QStringList DiferencasCasoChecagemItem(const CasoChecagemItemNota& c, const db::DataSet& item) {
    QStringList diferentes;
    for (const auto& [coluna, esperado] : c.depois) {
        const db::Field& f = item.fieldByName(QString::fromLatin1(coluna));
        const bool igual = f.isNull() ? QString::fromLatin1(esperado) == QLatin1String("0")
                                      : f.asDecimal() == core::Decimal::parse(QString::fromLatin1(esperado));
        if (!igual) diferentes << QString::fromLatin1(coluna) + QLatin1Char('=') + f.asString();
    }
    return diferentes;
}

} // namespace zelta::test
