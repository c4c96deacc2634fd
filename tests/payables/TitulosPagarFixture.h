#pragma once
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Chamador.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "tests/support/DemoRows.h"
#include "tests/support/LibraryTest.h"
#include "tests/uisupport/Artefatos.h"

#include <QObject>
#include <gtest/gtest.h>

namespace zelta::test {

// Demo titles (demo/13_titulos_pagar.sql): 13001 and 13002 open, 13003
// overdue, 13004 settled, 13005 approved (company 10 alters no approved
// title), 13006 of company 11 due today and waiting for the bank's return.
// Session on company 10 as OPERADOR, who may use DUP, TIT and NP.
class TitulosPagarTest : public LibraryTest {
protected:
    TitulosPagarTest() = default;
    // On the first clerk's session of a shared database file (see ArquivoCompartilhado).
    explicit TitulosPagarTest(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao) : LibraryTest(std::move(sessao)) {}

    void SetUp() override;
    void TearDown() override;

    // The list as the incoming-invoice windows make it: created, not shown.
    TF_Titulo_Pagar& cria();
    // The list as the clerk opens it: shown and active.
    TF_Titulo_Pagar& abre();
    // As a caller: company box rows, parameters, and the list's query opened.
    void abreComoChamador(const QString& estados = QStringLiteral("S"), int chave = 0);
    // Keys of the list's rows, in order.
    QList<int> chaves();
    // Moves the list to a title; fails the test when it is not listed.
    void posiciona(int chave);
    db::Field& campo(const char* nome);

    TF_Titulo_Pagar* lista = nullptr;
};

// An incoming-invoice detail window as the payables windows see it: its
// `flag`, its due-date switch and its invoice record (invoice 5001 of company
// 10, supplier 13101, R$ 1.500,50, number 88123, category 1301).
class NotaEntradaFalsa : public QObject, public ChamadorNotaEntrada {
public:
    NotaEntradaFalsa();
    ~NotaEntradaFalsa() override;
    QString flag() const override { return flag_; }
    QString InsereDataVencimentoTitulo() const override { return insereVencimento_; }
    db::DataSet& RegistroNota() override { return nota_; }

    QString flag_ = QStringLiteral("Adiciona");
    QString insereVencimento_;
    db::Query nota_;
};

} // namespace zelta::test
