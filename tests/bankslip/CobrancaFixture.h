#pragma once
// Titles, return-file records and a temporary folder for the tests of the
// remittance and return files.
#include "bankslip/qsCobranca.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <initializer_list>
#include <utility>

namespace teste {

zelta::core::DateTimeNumber dia(int a, int m, int d);
zelta::core::Money valor(const char* v);
// The message of the exception f raises; "<sem erro>" when none.
QString mensagem(const std::function<void()>& f);
// A file's bytes; "<ausente>" when it cannot be read.
QByteArray ler(const QString& caminho);

// Title k (0, 1 or 2) of the remittance fixtures, of the given bank: a
// registration with interest, a write-off with discount, IOF and rebate for a
// person, and a protest with long texts for a payer of another kind.
void tituloRemessa(zelta::TqsTitulo& t, int k, const QString& banco = QStringLiteral("341"));

// A line of the given width with the fields at their positions (from 1).
QString linhaCampos(int largura, std::initializer_list<std::pair<int, QString>> campos);
QString linha400(std::initializer_list<std::pair<int, QString>> campos);

} // namespace teste

// A temporary folder for the files, and components filled with fixture titles.
class Cobranca : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pasta_.isValid()); }
    QString caminho(const char* nome) const { return pasta_.filePath(QString::fromLatin1(nome)); }

    // A component holding the first n fixture titles, dated 17/12/2026.
    void comTitulos(zelta::TqsCobranca& c, int n, const QString& banco = QStringLiteral("341"));
    // Writes a return file of the given lines, each ended by CR LF.
    QString retorno(const QStringList& linhas, const char* nome = "retorno.ret");

private:
    QTemporaryDir pasta_;
};
